#include "engine/resources/JsonAsset.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/resources/Resources.h"

using nlohmann::json;

namespace {
// 1-based line and column of the character at `index`, as an editor shows them.
std::pair<int, int> LineAndColumn(std::string_view text, std::size_t index)
{
    index = std::min(index, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, static_cast<int>(index - lineStart) + 1};
}

// nlohmann's message without its "[json.exception...] parse error at ...: " prefix.
std::string ParseMessage(const json::parse_error& error)
{
    const std::string what = error.what();
    const std::size_t bracket = what.find(']');
    const std::size_t colon = what.find(": ", bracket == std::string::npos ? 0 : bracket);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

std::string Describe(const json& value)
{
    switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number with a fraction";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "an unexpected value";
    }
}

std::string EscapePointerToken(std::string_view token)
{
    std::string out;
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
} // namespace

namespace Resources {
json ParseJson(std::string_view text, const std::string& origin)
{
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // `byte` counts the characters read, the offending one included.
        const std::size_t index = e.byte > 0 ? e.byte - 1 : 0;
        const auto [line, column] = LineAndColumn(text, index);
        throw ContentError::AtPosition(origin, line, column, "invalid JSON: " + ParseMessage(e));
    }
}

std::optional<json> LoadJson(std::string_view resourcePath)
{
    const std::optional<std::filesystem::path> file = Locate(resourcePath, {".json", ".txt"});
    if (!file)
        return std::nullopt;
    return ParseJson(ReadLocatedFile(*file), file->string());
}

std::optional<json> LoadContentJson(const std::string& relative)
{
    const std::optional<std::string> text = ReadContentFile(relative);
    if (!text)
        return std::nullopt;
    return ParseJson(*text, (ContentRoot() / relative).string());
}

// ---------------------------------------------------------------------------------------

void JsonReader::Fail(const std::string& expected) const { throw ContentError(m_origin, m_pointer, expected); }

bool JsonReader::Has(std::string_view key) const { return m_value.is_object() && m_value.contains(key); }

JsonReader JsonReader::At(std::string_view key) const
{
    if (!m_value.is_object())
        Fail("expected an object, found " + Describe(m_value));
    const auto it = m_value.find(key);
    if (it == m_value.end())
        Fail("expected a member \"" + std::string(key) + "\"");
    return JsonReader(*it, m_origin, m_pointer + "/" + EscapePointerToken(key));
}

JsonReader JsonReader::At(std::size_t index) const
{
    if (!m_value.is_array())
        Fail("expected an array, found " + Describe(m_value));
    if (index >= m_value.size())
        Fail("expected at least " + std::to_string(index + 1) + " elements, found " + std::to_string(m_value.size()));
    return JsonReader(m_value[index], m_origin, m_pointer + "/" + std::to_string(index));
}

std::size_t JsonReader::Size() const
{
    if (!m_value.is_array())
        Fail("expected an array, found " + Describe(m_value));
    return m_value.size();
}

int JsonReader::Int() const
{
    if (m_value.is_number_unsigned()) {
        if (m_value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Fail("expected an integer that fits in 32 bits, found " + m_value.dump());
        return static_cast<int>(m_value.get<std::uint64_t>());
    }
    if (m_value.is_number_integer()) {
        const auto v = m_value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail("expected an integer that fits in 32 bits, found " + m_value.dump());
        return static_cast<int>(v);
    }
    Fail("expected an integer, found " + Describe(m_value));
}

float JsonReader::Float() const
{
    if (!m_value.is_number())
        Fail("expected a number, found " + Describe(m_value));
    const double v = m_value.get<double>();
    if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail("expected a number within float range, found " + m_value.dump());
    return static_cast<float>(v);
}

bool JsonReader::Bool() const
{
    if (!m_value.is_boolean())
        Fail("expected a boolean, found " + Describe(m_value));
    return m_value.get<bool>();
}

std::string JsonReader::String() const
{
    if (!m_value.is_string())
        Fail("expected a string, found " + Describe(m_value));
    return m_value.get<std::string>();
}

// Optional members: missing or null gives the fallback; present with the wrong type is an
// error, so a typo in a value is never silently replaced by a default.
int JsonReader::Int(std::string_view key, int fallback) const
{
    if (!m_value.is_object())
        Fail("expected an object, found " + Describe(m_value));
    const auto it = m_value.find(key);
    return it == m_value.end() || it->is_null() ? fallback : At(key).Int();
}

float JsonReader::Float(std::string_view key, float fallback) const
{
    if (!m_value.is_object())
        Fail("expected an object, found " + Describe(m_value));
    const auto it = m_value.find(key);
    return it == m_value.end() || it->is_null() ? fallback : At(key).Float();
}

bool JsonReader::Bool(std::string_view key, bool fallback) const
{
    if (!m_value.is_object())
        Fail("expected an object, found " + Describe(m_value));
    const auto it = m_value.find(key);
    return it == m_value.end() || it->is_null() ? fallback : At(key).Bool();
}

std::string JsonReader::String(std::string_view key, std::string fallback) const
{
    if (!m_value.is_object())
        Fail("expected an object, found " + Describe(m_value));
    const auto it = m_value.find(key);
    return it == m_value.end() || it->is_null() ? std::move(fallback) : At(key).String();
}
} // namespace Resources
