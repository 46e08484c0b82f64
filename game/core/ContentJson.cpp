/*
 * Turns members of a parsed JSON document into checked C++ values and stops at the first one that
 * breaks its rule by calling Fail on a reader for the offending value. Keyed readers look the
 * member up and hand it to a value check; the numeric ones all end in ReadNumber, where a
 * NumberRange supplies both the test and the wording of the message. Composite readers call
 * RequireObject before they read members, so a misspelt key is reported before a missing one. Code
 * after a Fail relies on it not returning. The functions keep no state between calls.
 */
#include "game/core/ContentJson.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace ContentJson {
namespace {

// Whole values print with all their digits, so 3000000000 does not turn into 3e+09 in a message.
// The 1e15 bound keeps the cast within long long and sends infinities to the plain stream output.
std::string FormatNumber(double v)
{
    std::ostringstream out;
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        out << static_cast<long long>(v);
    else
        out << v;
    return out.str();
}

std::string JoinNames(std::initializer_list<std::string_view> names)
{
    std::string joined;
    for (std::string_view name : names) {
        if (!joined.empty())
            joined += ", ";
        joined += name;
    }
    return joined;
}

// The value as written, shortened for messages (never a whole dump).
std::string Found(const nlohmann::json& json) { return Resources::Excerpt(json); }

// Checks run in a fixed order: JSON type, the caller's range, then whether the value fits the int
// or float it will be cast to. The type check has to precede get<double>(), which would otherwise
// throw the JSON library's own error without the file and pointer.
double ReadNumber(const JsonReader& value, NumberRange range, bool wholeNumber)
{
    const nlohmann::json& json = value.value();
    // The test is on how the number is written: 3 counts as an integer, 3.0 is stored as floating
    // point and is refused for a whole number.
    const bool isNumber = wholeNumber ? json.is_number_integer() : json.is_number();
    if (!isNumber)
        value.Fail("expected " + range.Describe(wholeNumber) + " (found " + Found(json) + ")");
    const double v = json.get<double>();
    if (!range.Contains(v))
        value.Fail("expected " + range.Describe(wholeNumber) + " (not " + FormatNumber(v) + ")");
    // Example: 3000000000 satisfies AtLeast(0) but is refused here, because the cast in ReadInt
    // would be undefined for it. A double holds every 32-bit integer exactly, so accepted values
    // lose nothing on the way.
    if (wholeNumber && (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()))
        value.Fail("expected a whole number that fits in 32 bits (not " + FormatNumber(v) + ")");
    if (!wholeNumber && std::fabs(v) > std::numeric_limits<float>::max())
        value.Fail("expected a number within float range (not " + FormatNumber(v) + ")");
    return v;
}

} // namespace

// Detects only surplus members; an absent one surfaces when its reader asks for it.
void RequireObject(const JsonReader& reader, std::string_view assetName, std::initializer_list<std::string_view> known)
{
    if (!reader.value().is_object())
        reader.Fail("expected an object (" + std::string(assetName) + ")");
    for (const auto& [key, member] : reader.value().items()) {
        if (!key.empty() && key[0] == '_')
            continue;
        bool found = false;
        for (std::string_view k : known)
            found = found || k == key;
        // Reported at the member itself rather than at the object, so the pointer leads to the
        // wrong key.
        if (!found)
            reader.At(key).Fail("expected a known field of " + std::string(assetName) + " (\"" + key +
                                "\" is not one; known: " + JoinNames(known) + ")");
    }
}

bool NumberRange::Contains(double v) const
{
    // Written as negated comparisons so that NaN, for which every comparison is false, is rejected
    // even by the unbounded default range.
    if (minExclusive ? !(v > min) : !(v >= min))
        return false;
    return v <= max;
}

// An infinite bound means no bound and is left out of the text: AtLeast(2) gives "a whole number
// of at least 2", the default range just "a number".
std::string NumberRange::Describe(bool wholeNumber) const
{
    std::string kind = wholeNumber ? "a whole number" : "a number";
    const bool hasMin = std::isfinite(min);
    const bool hasMax = std::isfinite(max);
    if (hasMin && hasMax)
        return kind + " from " + FormatNumber(min) + " to " + FormatNumber(max);
    if (hasMin)
        return kind + (minExclusive ? " greater than " : " of at least ") + FormatNumber(min);
    if (hasMax)
        return kind + " of at most " + FormatNumber(max);
    return kind;
}

float ReadFloat(const JsonReader& object, std::string_view key, NumberRange range)
{
    // The range is tested on the double, before narrowing; ReadNumber has already refused
    // magnitudes beyond float, so the cast can round but not overflow.
    return static_cast<float>(ReadNumber(object.At(key), range, false));
}

int ReadInt(const JsonReader& object, std::string_view key, NumberRange range)
{
    return static_cast<int>(ReadNumber(object.At(key), range, true));
}

bool ReadBool(const JsonReader& object, std::string_view key)
{
    const JsonReader value = object.At(key);
    if (!value.value().is_boolean())
        value.Fail("expected true or false (found " + Found(value.value()) + ")");
    return value.Bool();
}

std::string ReadString(const JsonReader& object, std::string_view key, bool allowEmpty)
{
    const JsonReader value = object.At(key);
    if (allowEmpty) {
        if (!value.value().is_string())
            value.Fail("expected a string (found " + Found(value.value()) + ")");
        return value.String();
    }
    return ReadNonEmptyString(value);
}

float ReadFloat(const JsonReader& object, std::string_view key, float fallback, NumberRange range)
{
    // The fallback is returned as given, without being tested against the range.
    return object.Has(key) ? ReadFloat(object, key, range) : fallback;
}

int ReadInt(const JsonReader& object, std::string_view key, int fallback, NumberRange range)
{
    return object.Has(key) ? ReadInt(object, key, range) : fallback;
}

bool ReadBool(const JsonReader& object, std::string_view key, bool fallback)
{
    return object.Has(key) ? ReadBool(object, key) : fallback;
}

std::string ReadNonEmptyString(const JsonReader& value)
{
    if (!value.value().is_string() || value.value().get_ref<const std::string&>().empty())
        value.Fail("expected a non-empty string (found " + Found(value.value()) + ")");
    return value.String();
}

std::vector<std::string> ReadStringList(const JsonReader& array, bool allowEmptyStrings)
{
    std::vector<std::string> strings;
    const std::size_t n = array.Size();
    strings.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const JsonReader element = array.At(i);
        // An element that is not a string goes to ReadNonEmptyString in either mode, which raises
        // the error at that element's index.
        if (allowEmptyStrings && element.value().is_string())
            strings.push_back(element.String());
        else
            strings.push_back(ReadNonEmptyString(element));
    }
    return strings;
}

Color ReadColor(const JsonReader& value)
{
    static const std::string expected =
        "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b] / [r, g, b, a] with components from 0 to 1";
    const nlohmann::json& json = value.value();
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        // Only '#' plus six or eight digits gets as far as the parser, so other lengths fail here
        // whatever ParseHtml would accept.
        const std::optional<Color> parsed =
            text.size() == 7 || text.size() == 9 ? Color::ParseHtml(text) : std::nullopt;
        if (!parsed)
            value.Fail(expected);
        return *parsed;
    }
    if (!json.is_array() || (json.size() != 3 && json.size() != 4))
        value.Fail(expected);
    // Alpha starts at 1 and is overwritten only by a fourth element: [0.5, 0, 0] becomes (0.5, 0,
    // 0, 1).
    float components[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c < json.size(); ++c)
        components[c] = static_cast<float>(ReadNumber(value.At(c), NumberRange::Between(0, 1), false));
    return {components[0], components[1], components[2], components[3]};
}

SpritePtr ReadSprite(const JsonReader& value)
{
    // Each call makes a new Sprite, so two references to the same name do not share an object.
    auto sprite = std::make_shared<Sprite>();
    if (value.value().is_object()) {
        RequireObject(value, "a sprite", {"name", "texture"});
        sprite->name = ReadString(value, "name");
        if (value.Has("texture"))
            sprite->texture = ReadString(value, "texture");
    } else if (value.value().is_string()) {
        sprite->name = ReadNonEmptyString(value);
    } else {
        value.Fail("expected a sprite: its name, or {\"name\": ..., \"texture\": resource path}");
    }
    return sprite;
}

TexturePtr ReadTexture(const JsonReader& value)
{
    if (value.value().is_object()) {
        RequireObject(value, "a texture", {"name", "path"});
        return std::make_shared<Texture2D>(ReadString(value, "name"),
                                           value.Has("path") ? ReadString(value, "path") : std::string());
    }
    if (!value.value().is_string())
        value.Fail("expected a texture: its name, or {\"name\": ..., \"path\": resource path} (found " +
                   Found(value.value()) + ")");
    return std::make_shared<Texture2D>(ReadNonEmptyString(value));
}

glm::vec2 ReadVec2(const JsonReader& value)
{
    if (!value.value().is_array() || value.value().size() != 2)
        value.Fail("expected a 2D vector [x, y]");
    return {static_cast<float>(ReadNumber(value.At(std::size_t{0}), {}, false)),
            static_cast<float>(ReadNumber(value.At(std::size_t{1}), {}, false))};
}

MinMaxInt ReadMinMaxInt(const JsonReader& value)
{
    RequireObject(value, "MinMaxInt", {"min", "max"});
    const int min = ReadInt(value, "min", NumberRange::AtLeast(0));
    // Must follow the read of min, which is its lower bound. Equal values pass; min 5 with max 3
    // fails at max with "a whole number of at least 5 (not 3)".
    const int max = ReadInt(value, "max", NumberRange::AtLeast(min));
    return {min, max};
}

namespace {
// True when `text` is a relative path already in the form lexically_normal gives: no empty,
// "." or ".." part, no trailing slash.
bool IsPlainRelativePath(std::string_view text)
{
    if (text.empty() || text.front() == '/' || text.back() == '/')
        return false;
    std::size_t start = 0;
    while (start <= text.size()) {
        // find gives npos for the last part, and min clamps that to the end. For "a/b" the parts
        // are [0,1) and [2,3), then start becomes 4 and the loop ends; "a//b" yields an empty part
        // and is refused.
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}
} // namespace

std::string ReadFileReference(const JsonReader& value, std::string_view what)
{
    // Has to leave by throwing: the code below takes the value as a string without testing again.
    // The suffix is empty when there is no text to quote.
    const auto fail = [&](const std::string& found) {
        value.Fail("expected the name of " + std::string(what) +
                   " under data/ (a relative path such as \"days/day01.json\")" + found);
    };
    if (!value.value().is_string())
        fail("");
    const std::string& text = value.value().get_ref<const std::string&>();
    // Most references are written plainly ("levels/bag_01.json"): they are their own normal form.
    if (IsPlainRelativePath(text) && text.size() > 5 && std::string_view(text).ends_with(".json") &&
        text[text.size() - 6] != '/')
        return text;
    // Normalising is purely textual and does not touch the disk. "days/../levels/a.json" becomes
    // "levels/a.json", so differing spellings of one file yield the same name.
    const std::filesystem::path path = std::filesystem::path(text).lexically_normal();
    std::string normal = path.generic_string();
    // Tested after normalising, when any ".." that could not be cancelled stands at the front:
    // "days/../../a.json" has become "../a.json" and is refused.
    const bool inside =
        !text.empty() && !path.is_absolute() && !path.has_root_name() && normal != "." && normal.rfind("..", 0) != 0;
    // A bare ".json" or "days/.json" ends up here too: a leading dot belongs to the file name, so
    // its extension is empty and it fails.
    if (!inside || path.extension() != ".json")
        fail(", not \"" + text + "\"");
    return normal;
}

} // namespace ContentJson
