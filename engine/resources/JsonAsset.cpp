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

// nlohmann's message without its "[json.exception...] " tag and its "parse error at line
// ..., column ...: " place (ours is more precise), cut to a readable length.
std::string ExceptionMessage(const std::string& what)
{
    std::string_view text = what;
    if (text.starts_with("[json.exception.")) {
        const std::size_t bracket = text.find("] ");
        if (bracket != std::string_view::npos)
            text.remove_prefix(bracket + 2);
    }
    if (text.starts_with("parse error at ")) {
        const std::size_t colon = text.find(": ");
        if (colon != std::string_view::npos)
            text.remove_prefix(colon + 2);
    }
    return Resources::ExcerptText(text, 160);
}

// Builds the document like nlohmann's own parser, but refuses nesting beyond
// Resources::kMaxJsonDepth and keeps the place and text of the first error instead of
// throwing (numbers out of range included).
class GuardedSax {
public:
    explicit GuardedSax(json& result) : m_dom(result, false) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool v) { return m_dom.boolean(v); }
    bool number_integer(json::number_integer_t v) { return m_dom.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return m_dom.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return m_dom.number_float(v, s); }
    bool string(json::string_t& v) { return m_dom.string(v); }
    bool binary(json::binary_t& v) { return m_dom.binary(v); }
    bool key(json::string_t& v) { return m_dom.key(v); }
    bool start_object(std::size_t n) { return Enter() && m_dom.start_object(n); }
    bool end_object()
    {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t n) { return Enter() && m_dom.start_array(n); }
    bool end_array()
    {
        --m_depth;
        return m_dom.end_array();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e)
    {
        m_errorPosition = position;
        m_numberOverflow = e.id == 406;
        m_error = ExceptionMessage(e.what());
        return false;
    }

    bool tooDeep() const { return m_tooDeep; }
    const std::optional<std::string>& error() const { return m_error; }
    std::size_t errorPosition() const { return m_errorPosition; }
    bool numberOverflow() const { return m_numberOverflow; }

private:
    bool Enter()
    {
        if (++m_depth <= Resources::kMaxJsonDepth)
            return true;
        m_tooDeep = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> m_dom;
    std::size_t m_depth = 0;
    bool m_tooDeep = false;
    std::optional<std::string> m_error;
    std::size_t m_errorPosition = 0;
    bool m_numberOverflow = false;
};

// Index of the bracket that opens level kMaxJsonDepth + 1, strings skipped.
std::size_t TooDeepIndex(std::string_view text)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Resources::kMaxJsonDepth)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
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
std::string ExcerptText(std::string_view text, std::size_t maxLength)
{
    if (text.size() <= maxLength)
        return std::string(text);
    std::size_t cut = maxLength > 3 ? maxLength - 3 : 0;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // never split a UTF-8 sequence
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " characters)";
}

std::string Excerpt(const json& value, std::size_t maxLength)
{
    switch (value.type()) {
    case json::value_t::string: return "\"" + ExcerptText(value.get_ref<const std::string&>(), maxLength) + "\"";
    case json::value_t::array: return value.empty() ? "[]" : "[...] (" + std::to_string(value.size()) + " elements)";
    case json::value_t::object: return value.empty() ? "{}" : "{...} (" + std::to_string(value.size()) + " members)";
    default: return ExcerptText(value.dump(), maxLength);
    }
}

json ParseJson(std::string_view text, const std::string& origin)
{
    json result;
    GuardedSax sax(result);
    const bool ok = json::sax_parse(text.begin(), text.end(), &sax);
    if (ok && !sax.tooDeep() && !sax.error())
        return result;
    if (sax.tooDeep()) {
        const auto [line, column] = LineAndColumn(text, TooDeepIndex(text));
        throw ContentError::AtPosition(origin, line, column,
                                       "invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) +
                                           " levels of arrays and objects");
    }
    // The position counts the characters read, the offending one included; a number too
    // large is shown where it starts.
    std::size_t index = std::min(sax.errorPosition() > 0 ? sax.errorPosition() - 1 : 0, text.size());
    if (sax.numberOverflow())
        while (index > 0 && std::string_view("0123456789+-.eE").find(text[index - 1]) != std::string_view::npos)
            --index;
    const auto [line, column] = LineAndColumn(text, index);
    throw ContentError::AtPosition(origin, line, column,
                                   "invalid JSON: " + sax.error().value_or(std::string("unreadable text")));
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

void JsonReader::Fail(const std::string& expected) const { throw ContentError(*m_origin, m_pointer, expected); }

bool JsonReader::Has(std::string_view key) const { return m_value.is_object() && m_value.contains(key); }

JsonReader JsonReader::At(std::string_view key) const
{
    if (!m_value.is_object())
        Fail("expected an object, found " + Describe(m_value));
    const auto it = m_value.find(key);
    if (it == m_value.end())
        Fail("expected a member \"" + std::string(key) + "\"");
    return JsonReader(*it, *this, m_pointer + "/" + EscapePointerToken(key));
}

JsonReader JsonReader::At(std::size_t index) const
{
    if (!m_value.is_array())
        Fail("expected an array, found " + Describe(m_value));
    if (index >= m_value.size())
        Fail("expected at least " + std::to_string(index + 1) + " elements, found " + std::to_string(m_value.size()));
    return JsonReader(m_value[index], *this, m_pointer + "/" + std::to_string(index));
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
            Fail("expected an integer that fits in 32 bits, found " + Excerpt(m_value));
        return static_cast<int>(m_value.get<std::uint64_t>());
    }
    if (m_value.is_number_integer()) {
        const auto v = m_value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail("expected an integer that fits in 32 bits, found " + Excerpt(m_value));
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
        Fail("expected a number within float range, found " + Excerpt(m_value));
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
