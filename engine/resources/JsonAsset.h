#pragma once
// JSON data assets. Include this only where JSON is read or written: it pulls in
// nlohmann/json, which is heavy.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/ContentError.h"

namespace Resources {
// Parses the JSON resource at `resourcePath`; none when it does not exist; ContentError
// naming the file and the line/column when it is malformed.
std::optional<nlohmann::json> LoadJson(std::string_view resourcePath);
// Same for a file path relative to the content folder (e.g. "data/game.json").
std::optional<nlohmann::json> LoadContentJson(const std::string& relative);
// Parses text; `origin` names the file in errors. Refuses (ContentError with line and
// column) text that is not JSON, numbers beyond double range such as 1e400, and nesting
// deeper than kMaxJsonDepth arrays and objects.
nlohmann::json ParseJson(std::string_view text, const std::string& origin);
constexpr std::size_t kMaxJsonDepth = 32;

// A value for a message: short values whole; long strings cut (with their length),
// arrays and objects summarised by their size, never dumped.
std::string Excerpt(const nlohmann::json& value, std::size_t maxLength = 40);
std::string ExcerptText(std::string_view text, std::size_t maxLength = 40);

// Typed reads that throw ContentError(origin, pointer, "expected ...") on a wrong shape.
// A reader is a reference into a document that outlives it; the JSON pointer of a value is
// worked out from the document's root only when a message needs it, so reading members and
// elements makes no strings.
class JsonReader {
public:
    // `pointer` is where `value` sits, for messages about a value taken out of a larger
    // document ("" for a whole file).
    JsonReader(const nlohmann::json& value, std::string origin, std::string pointer = "")
        : m_value(value),
          m_doc(std::make_shared<const Document>(Document{std::move(origin), std::move(pointer), &value}))
    {}
    const nlohmann::json& value() const { return m_value; }
    const std::string& origin() const { return m_doc->origin; }
    std::string pointer() const;

    bool Has(std::string_view key) const;
    JsonReader At(std::string_view key) const; // required member
    JsonReader At(std::size_t index) const;    // array element
    std::size_t Size() const;                  // array length (error if not an array)
    int Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    int Int(std::string_view key, int fallback) const; // optional members
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string fallback) const;
    [[noreturn]] void Fail(const std::string& expected) const;

private:
    // What every reader into one document shares: the file's name, the root's place and
    // the root itself.
    struct Document {
        std::string origin;
        std::string rootPointer;
        const nlohmann::json* root;
    };

    // A member or an element of `parent`'s value.
    JsonReader(const nlohmann::json& value, const JsonReader& parent) : m_value(value), m_doc(parent.m_doc) {}

    const nlohmann::json& m_value;
    std::shared_ptr<const Document> m_doc;
};
} // namespace Resources
