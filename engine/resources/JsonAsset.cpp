/*
 * Turns JSON text into a document and gives typed reads of it that throw ContentError on a wrong
 * shape. ParseJson tries FastReader first; when that answers false, the partial result is dropped
 * and GuardedSax reads the whole text again, giving either the document or the place and text of
 * the error. LoadJson and LoadContentJson fetch the text for it and return none when no file is
 * found. JsonReader then walks the finished document by reference, and readers derived from one
 * another share one Document record that leads a failing read back to the root.
 */
#include "engine/resources/JsonAsset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/resources/Resources.h"

using nlohmann::json;

namespace {
// 1-based line and column of the character at `index`, as an editor shows them.
std::pair<int, int> LineAndColumn(std::string_view text, std::size_t index)
{
    // An index past the end counts as the end, so the loop stays inside the text.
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
    // The `false` turns off the DOM parser's own exceptions, so errors come back as return values.
    // The parser writes into `result`, which must outlive this object.
    explicit GuardedSax(json& result) : m_dom(result, false) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool v) { return m_dom.boolean(v); }
    bool number_integer(json::number_integer_t v) { return m_dom.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return m_dom.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return m_dom.number_float(v, s); }
    bool string(json::string_t& v) { return m_dom.string(v); }
    bool binary(json::binary_t& v) { return m_dom.binary(v); }
    bool key(json::string_t& v) { return m_dom.key(v); }
    // Enter runs before the DOM parser hears of the container, so one beyond the limit is never
    // built. The false answer makes sax_parse stop at once.
    bool start_object(std::size_t n) { return Enter() && m_dom.start_object(n); }
    bool end_object()
    {
        // Undoes the count made by Enter, so m_depth is the number of containers open now and
        // siblings do not add up.
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t n) { return Enter() && m_dom.start_array(n); }
    bool end_array()
    {
        --m_depth;
        return m_dom.end_array();
    }
    // Called by the parser for malformed text and for numbers out of range. Returning false ends
    // the parse, so what is stored here belongs to the first error.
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
        // With a limit of 32, the 32nd open container passes and the 33rd sets m_tooDeep. No
        // parse_error call follows this kind of stop, so m_error stays empty and the flag is the
        // only trace of it.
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

// The common case, well-formed text, read in one pass over the bytes into the same document
// the guarded parser builds (numbers typed as nlohmann types them: integers without sign as
// unsigned, with a minus as signed, integers too large for 64 bits and anything with a
// fraction or an exponent as double; a repeated key keeps its last value). It answers false
// at the first thing it does not take itself (any malformed text, nesting beyond the limit,
// a \u escape, a number beyond double range or below its smallest step), and the guarded
// parser then reads the whole text again: the document or the error is the one it gives.
class FastReader {
public:
    // Keeps bare pointers into the caller's text, which must stay alive and unchanged while the
    // reader is in use.
    explicit FastReader(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    bool Document(json& out)
    {
        SkipSpace();
        if (!Value(out, 0))
            return false;
        // Only white space may follow the top value, so `{} x` answers false although `{}` was
        // read.
        SkipSpace();
        return m_p == m_end;
    }

private:
    void SkipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // `depth` is the number of containers already open around this value. On false, `out` may hold
    // a half-built value, which the caller must throw away.
    bool Value(json& out, std::size_t depth)
    {
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        // A value inside 31 containers may open the 32nd, while one inside 32 may not: the same
        // limit as GuardedSax::Enter. It also bounds the recursion, however long the text is.
        case '{': return depth < Resources::kMaxJsonDepth && Object(out, depth + 1);
        case '[': return depth < Resources::kMaxJsonDepth && Array(out, depth + 1);
        case '"': {
            std::string text;
            if (!String(text))
                return false;
            out = std::move(text);
            return true;
        }
        // The comma operator makes the result true once the value is assigned, so reading `false`
        // or `null` is not mistaken for a failure.
        case 't': return Word("true") && (out = true, true);
        case 'f': return Word("false") && (out = false, true);
        case 'n': return Word("null") && (out = nullptr, true);
        default: return Number(out);
        }
    }

    bool Word(std::string_view word)
    {
        // The length is compared first so that the view never reaches past m_end. What follows the
        // word is left to the caller: in `truex` the `x` is refused by Separator or Document.
        if (static_cast<std::size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        return true;
    }

    bool Object(json& out, std::size_t depth)
    {
        ++m_p; // '{'
        out = json::object();
        // The reference points at the map inside `out`, so members are built in place. It holds
        // because `out` is not assigned again in this call.
        json::object_t& object = out.get_ref<json::object_t&>();
        SkipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        std::string key;
        while (true) {
            // A comma leads back here, where a key is required; in `{"a":1,}` the closing brace is
            // found instead of a quote and the answer is false.
            if (m_p == m_end || *m_p != '"' || !String(key))
                return false;
            SkipSpace();
            if (m_p == m_end || *m_p != ':')
                return false;
            ++m_p;
            SkipSpace();
            // For a repeated key, operator[] returns the entry that exists and Value assigns over
            // it, which is how the last value wins.
            if (!Value(object[std::move(key)], depth))
                return false;
            // String appends to what it is given, so the key must be emptied. Moving from it is
            // not enough: a moved-from string has no promised content, and a repeated key may not
            // be moved from at all.
            key.clear();
            bool closed = false;
            if (!Separator('}', closed))
                return false;
            if (closed)
                return true;
        }
    }

    bool Array(json& out, std::size_t depth)
    {
        ++m_p; // '['
        out = json::array();
        json::array_t& array = out.get_ref<json::array_t&>();
        SkipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        while (true) {
            // The element is added first and filled in place. The reference stays good because
            // this array does not grow again until Value returns. In `[1,]` Value meets the
            // bracket and answers false.
            if (!Value(array.emplace_back(), depth))
                return false;
            bool closed = false;
            if (!Separator(']', closed))
                return false;
            if (closed)
                return true;
        }
    }

    // What follows a member or an element: a ',' and the next one (false at the end of the
    // text or anything else), or `close`, which ends the container (`closed`).
    bool Separator(char close, bool& closed)
    {
        SkipSpace();
        if (m_p == m_end)
            return false;
        if (*m_p == close) {
            ++m_p;
            closed = true;
            return true;
        }
        if (*m_p != ',')
            return false;
        // White space after the comma is skipped here because Object tests for a quote, and Array
        // calls Value, without skipping any themselves.
        ++m_p;
        SkipSpace();
        return true;
    }

    // Continuation bytes of a well-formed UTF-8 sequence led by `lead`: how many, and the
    // range the first of them must fall in (which excludes overlong forms, surrogates and
    // code points beyond U+10FFFF). Zero for a byte that leads no sequence.
    static int Continuations(unsigned char lead, unsigned char& low, unsigned char& high)
    {
        low = 0x80;
        high = 0xBF;
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII
        // characters.
        if (lead >= 0xC2 && lead <= 0xDF)
            return 1;
        // The narrowed ranges refuse, for example, E0 80 80, an overlong form, and ED A0 80, which
        // would be the surrogate U+D800.
        if (lead >= 0xE0 && lead <= 0xEF) {
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
            return 2;
        }
        // F4 90 80 80 would be U+110000, one past the last code point, so after F4 the second byte
        // ends at 0x8F. Leads from F5 upward fall through to zero.
        if (lead >= 0xF0 && lead <= 0xF4) {
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
            return 3;
        }
        return 0;
    }

    // Appends the decoded text to `out`, with m_p on the opening quote at entry and just past the
    // closing one on success. Stretches without escapes are copied in one piece: `run` marks the
    // first byte not yet copied.
    bool String(std::string& out)
    {
        ++m_p; // opening quote
        const char* run = m_p;
        while (m_p != m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out.append(run, m_p);
                ++m_p;
                return true;
            }
            // JSON requires control characters inside a string to be escaped, so a raw newline or
            // tab is malformed.
            if (c < 0x20)
                return false;
            if (c == '\\') {
                out.append(run, m_p);
                if (++m_p == m_end)
                    return false;
                switch (*m_p) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: return false; // \u and anything else: the guarded parser
                }
                // The next stretch starts after the escape, since its decoded character has
                // already been added.
                run = ++m_p;
                continue;
            }
            if (c < 0x80) {
                ++m_p;
                continue;
            }
            unsigned char low;
            unsigned char high;
            const int n = Continuations(c, low, high);
            // The lead and its n continuation bytes must all be present before they are read: E2
            // 82 at the end of the text has n = 2 but only 2 bytes left, so it is refused.
            if (n == 0 || m_end - m_p <= n)
                return false;
            for (int i = 1; i <= n; ++i) {
                const auto b = static_cast<unsigned char>(m_p[i]);
                // Only the first continuation byte has the range narrowed by the lead; later ones
                // may be anything from 0x80 to 0xBF.
                if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF))
                    return false;
            }
            m_p += n + 1;
        }
        // The text ended before a closing quote.
        return false;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON grammar by hand before converting, because from_chars alone is looser: it
    // also takes forms such as `1.` and `inf`. Value has made sure that there is at least one
    // character to look at.
    bool Number(json& out)
    {
        const char* start = m_p;
        const bool negative = *m_p == '-';
        if (negative)
            ++m_p;
        if (m_p == m_end)
            return false;
        // A leading zero stands alone. In `012` the number ends after the 0, and the 1 is then
        // refused by whoever reads what follows.
        if (*m_p == '0')
            ++m_p;
        else if (*m_p >= '1' && *m_p <= '9')
            while (m_p != m_end && IsDigit(*m_p))
                ++m_p;
        else
            return false;
        bool integer = true;
        if (m_p != m_end && *m_p == '.') {
            integer = false;
            if (++m_p == m_end || !IsDigit(*m_p))
                return false;
            while (m_p != m_end && IsDigit(*m_p))
                ++m_p;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            integer = false;
            if (++m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p == m_end || !IsDigit(*m_p))
                return false;
            while (m_p != m_end && IsDigit(*m_p))
                ++m_p;
        }
        // An integer that does not fit its 64-bit type fails the conversion and falls through to
        // the double below. 18446744073709551615 is still stored as unsigned; 18446744073709551616
        // becomes a double.
        if (integer) {
            if (negative) {
                json::number_integer_t value = 0;
                if (const auto r = std::from_chars(start, m_p, value); r.ec == std::errc() && r.ptr == m_p) {
                    out = value;
                    return true;
                }
            } else {
                json::number_unsigned_t value = 0;
                if (const auto r = std::from_chars(start, m_p, value); r.ec == std::errc() && r.ptr == m_p) {
                    out = value;
                    return true;
                }
            }
        }
        double value = 0;
        const auto r = std::from_chars(start, m_p, value);
        // 1e400 is out of range for from_chars, so the answer is false and the guarded parser
        // words the error.
        if (r.ec != std::errc() || r.ptr != m_p || !std::isfinite(value))
            return false;
        out = value;
        return true;
    }

    const char* m_p;
    const char* m_end;
};

// Index of the bracket that opens level kMaxJsonDepth + 1, strings skipped.
std::size_t TooDeepIndex(std::string_view text)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Jumps over the escaped character, so the quote in `\"` does not end the string and
            // brackets after it are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts as GuardedSax does, so for a text it refused as too deep this finds the
            // bracket at which it stopped.
            if (++depth > Resources::kMaxJsonDepth)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The check on `depth` keeps the unsigned count from wrapping below zero on a stray
            // closing bracket.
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
    // Covers the types that JSON text does not produce, such as binary.
    default: return "an unexpected value";
    }
}

std::string EscapePointerToken(std::string_view token)
{
    // One pass over the token, so the `~` of an added `~1` is not escaped again: `a/b~c` becomes
    // `a~1b~0c`.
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
    // Leaves room for the three dots, and keeps limits below 3 from wrapping around. The length
    // note comes on top of the limit: 100 ASCII characters with a limit of 40 keep 37, then "...
    // (100 characters)".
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
    // Only null, booleans, numbers and other non-text scalars get here, so dump never writes out a
    // whole container.
    default: return ExcerptText(value.dump(), maxLength);
    }
}

json ParseJson(std::string_view text, const std::string& origin)
{
    json result;
    if (FastReader(text).Document(result))
        return result;
    // The fast reader may have left a partly filled document, so the second reading starts from an
    // empty one.
    result = json();
    GuardedSax sax(result);
    const bool ok = json::sax_parse(text.begin(), text.end(), &sax);
    if (ok && !sax.tooDeep() && !sax.error())
        return result;
    // Must come before the general error: a depth stop records no position or message, so its
    // place is found by scanning the text again.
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
    // The replacement text serves a parse that stopped without reporting an error.
    throw ContentError::AtPosition(origin, line, column,
                                   "invalid JSON: " + sax.error().value_or(std::string("unreadable text")));
}

std::optional<json> LoadJson(std::string_view resourcePath)
{
    // Extensions are tried in order, so when both files exist the .json one is read. A path that
    // Locate refuses gives none, just like a missing file.
    const std::optional<std::filesystem::path> file = Locate(resourcePath, {".json", ".txt"});
    if (!file)
        return std::nullopt;
    return ParseJson(ReadLocatedFile(*file), file->string());
}

std::optional<json> LoadContentJson(const std::string& relative)
{
    const std::optional<std::string> text = ReadContentText(relative);
    if (!text)
        return std::nullopt;
    // The origin is the path with the content root in front, so an error names the file that was
    // opened.
    return ParseJson(*text, ContentFilePath(relative));
}

// ---------------------------------------------------------------------------------------

namespace {
// Appends to `path` the pointer from `node` down to `target`; false (with `path` as it was)
// when `target` is not inside `node`.
bool PathTo(const json& node, const json* target, std::string& path)
{
    // Compares addresses, not contents: an equal value elsewhere in the document does not match,
    // and neither does a copy of the target.
    if (&node == target)
        return true;
    const std::size_t length = path.size();
    if (node.is_object()) {
        for (const auto& [key, child] : node.items()) {
            path += '/';
            path += EscapePointerToken(key);
            if (PathTo(child, target, path))
                return true;
            // Drops the token of the branch that failed, so the next sibling starts from this
            // node's own path.
            path.resize(length);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            path += '/';
            path += std::to_string(i);
            if (PathTo(node[i], target, path))
                return true;
            path.resize(length);
        }
    }
    return false;
}
} // namespace

std::string JsonReader::pointer() const
{
    std::string path = m_doc->rootPointer;
    // The result can be ignored because a failed search leaves the root's pointer in place. With
    // an empty root pointer and `{"a":[5,6]}`, the reader on the 6 gives `/a/1`.
    PathTo(*m_doc->root, &m_value, path);
    return path;
}

// Never returns, which is why the checks below need no else branch: code after a failed check does
// not run.
void JsonReader::Fail(const std::string& expected) const { throw ContentError(m_doc->origin, pointer(), expected); }

// A member that is null counts as present here, whereas the reads with a fallback treat it as
// missing.
bool JsonReader::Has(std::string_view key) const { return m_value.is_object() && m_value.contains(key); }

JsonReader JsonReader::At(std::string_view key) const
{
    if (!m_value.is_object())
        Fail("expected an object, found " + Describe(m_value));
    const auto it = m_value.find(key);
    if (it == m_value.end())
        Fail("expected a member \"" + std::string(key) + "\"");
    // The new reader refers to the member inside the document and shares this one's Document, so
    // its errors carry the same origin and a full pointer.
    return JsonReader(*it, *this);
}

JsonReader JsonReader::At(std::size_t index) const
{
    if (!m_value.is_array())
        Fail("expected an array, found " + Describe(m_value));
    // The message speaks in counts: At(2) on two elements says "expected at least 3 elements,
    // found 2".
    if (index >= m_value.size())
        Fail("expected at least " + std::to_string(index + 1) + " elements, found " + std::to_string(m_value.size()));
    return JsonReader(m_value[index], *this);
}

std::size_t JsonReader::Size() const
{
    if (!m_value.is_array())
        Fail("expected an array, found " + Describe(m_value));
    return m_value.size();
}

int JsonReader::Int() const
{
    // The unsigned case must be first, since is_number_integer is true for unsigned values too.
    // Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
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
    // Anything stored as a double ends here, so 3.0 is refused even though its value is whole.
    Fail("expected an integer, found " + Describe(m_value));
}

float JsonReader::Float() const
{
    if (!m_value.is_number())
        Fail("expected a number, found " + Describe(m_value));
    const double v = m_value.get<double>();
    // Compared as a double before narrowing, because converting a value outside float range is
    // undefined. 1e39 fails here. Integers are accepted by this read as well.
    if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail("expected a number within float range, found " + Excerpt(m_value));
    return static_cast<float>(v);
}

bool JsonReader::Bool() const
{
    // Nothing is converted: 0, 1 and "true" are errors.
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
    // Checked first because find on a value that is not an object just returns end(), which would
    // quietly give the fallback.
    if (!m_value.is_object())
        Fail("expected an object, found " + Describe(m_value));
    const auto it = m_value.find(key);
    // Goes through At(key) so that a wrong type is reported with the member's own pointer, not
    // with that of the object around it.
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
    // Only the chosen arm is evaluated, so the fallback is moved from only when it is the result.
    return it == m_value.end() || it->is_null() ? std::move(fallback) : At(key).String();
}
} // namespace Resources
