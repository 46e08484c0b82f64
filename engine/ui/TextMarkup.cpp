/*
 * Turns label source into styled spans, links and plain text in one pass. ReadTag recognises the
 * shape of a tag, and the apply step decides whether it means something in the current state; if
 * either declines, the '<' is kept as text. Text gathers in a pending buffer that flush() writes
 * out with the style in force, so a tag has to flush before it changes that style. Spans refer to
 * links by index, and missing link ids are filled in after the last flush.
 */
#include "engine/ui/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Tag {
    std::string name; // lower case
    bool closing = false;
    std::optional<std::string> value;
    std::size_t length = 0; // including the angle brackets
};

// A tag starting at source[at] == '<', or none when the text there is not tag-shaped.
std::optional<Tag> ReadTag(std::string_view source, std::size_t at)
{
    const std::size_t end = source.find('>', at + 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view inner = source.substr(at + 1, end - at - 1);
    // Another '<' before the next '>' means this one is plain text. In "a < b" followed by a tag,
    // the first '<' stays literal and the tag is still read when the scan reaches it.
    if (inner.empty() || inner.find('<') != std::string_view::npos)
        return std::nullopt;
    Tag tag;
    tag.length = end - at + 1;
    if (inner.front() == '/') {
        tag.closing = true;
        inner.remove_prefix(1);
    }
    std::size_t n = 0;
    while (n < inner.size() && std::isalpha(static_cast<unsigned char>(inner[n])))
        ++n;
    if (n == 0)
        return std::nullopt;
    tag.name = Lower(inner.substr(0, n));
    std::string_view rest = inner.substr(n);
    if (rest.empty())
        return tag;
    // After its name a tag may hold '=' and a value, nothing else, and a closing tag not even
    // that.
    if (tag.closing || rest.front() != '=')
        return std::nullopt;
    rest.remove_prefix(1);
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') && rest.back() == rest.front())
        rest = rest.substr(1, rest.size() - 2);
    tag.value = std::string(rest);
    return tag;
}

// Gives an absolute size, or none if it would not be positive. With base 40, "50%" gives 20, "+8"
// gives 48 and "-8" gives 32, while "-40" comes to 0 and is refused.
std::optional<float> ParseSize(std::string_view value, float base)
{
    if (value.empty())
        return std::nullopt;
    const char sign = value.front();
    const bool relative = sign == '+' || sign == '-';
    // from_chars accepts a leading minus but not a plus, so the plus is dropped and the minus
    // stays to make the number negative.
    if (sign == '+')
        value.remove_prefix(1);
    bool percent = false;
    if (!value.empty() && value.back() == '%') {
        percent = true;
        value.remove_suffix(1);
    } else if (value.size() > 2 && value.substr(value.size() - 2) == "px") {
        value.remove_suffix(2);
    }
    float number = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be a number: for "12abc" ptr stops short of the end and the value is
    // refused.
    if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(number))
        return std::nullopt;
    float size = percent ? base * number / 100.0f : (relative ? base + number : number);
    if (!(size > 0))
        return std::nullopt;
    return size;
}

} // namespace

std::optional<Color> ParseMarkupColor(std::string_view value)
{
    if (value.empty())
        return std::nullopt;
    if (value.front() != '#') {
        static const std::pair<const char*, Color> names[] = {
            {"black", Color::Black()},        {"blue", Color::Blue()},          {"green", Color::Green()},
            {"orange", Color::Hex(0xFF8000)}, {"purple", Color::Hex(0xA020F0)}, {"red", Color::Red()},
            {"white", Color::White()},        {"yellow", Color::Hex(0xFFFF00)}};
        const std::string lower = Lower(value);
        for (const auto& [name, color] : names)
            if (lower == name)
                return color;
        return std::nullopt;
    }
    return Color::ParseHtml(value);
}

ParsedText ParseRichText(std::string_view source, const TextStyle& base, bool richText)
{
    ParsedText out;
    // Depths rather than flags, so closing an inner bold tag leaves the outer one in force.
    int boldDepth = 0, italicDepth = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int link = -1;
    std::string pending;

    auto style = [&] {
        TextStyle s = base;
        s.bold = base.bold || boldDepth > 0;
        s.italic = base.italic || italicDepth > 0;
        if (!colors.empty())
            s.color = colors.back();
        if (!sizes.empty())
            s.size = sizes.back();
        s.link = link;
        return s;
    };
    auto flush = [&] {
        if (pending.empty())
            return;
        const TextStyle s = style();
        // Joins text whose style is the same after all: an empty bold pair between two letters
        // leaves one span.
        if (!out.spans.empty() && out.spans.back().style == s)
            out.spans.back().text += pending;
        else
            out.spans.push_back({pending, s});
        out.plain += pending;
        // Link text gathers across spans, so a link with one bold word in it still gets its full
        // text.
        if (link >= 0)
            out.links[static_cast<std::size_t>(link)].text += pending;
        pending.clear();
    };
    // Applies a recognised tag; false leaves it as literal text.
    auto apply = [&](const Tag& tag) {
        // Relative sizes build on the innermost open size: at base 40, a 50% tag gives 20 and
        // another inside it gives 10.
        const float current = sizes.empty() ? base.size : sizes.back();
        if (tag.name == "b" || tag.name == "i") {
            int& depth = tag.name == "b" ? boldDepth : italicDepth;
            if (tag.value)
                return false;
            if (tag.closing) {
                if (depth == 0)
                    return false;
                flush();
                --depth;
            } else {
                flush();
                ++depth;
            }
            return true;
        }
        if (tag.name == "color") {
            if (tag.closing) {
                if (colors.empty())
                    return false;
                flush();
                colors.pop_back();
                return true;
            }
            const auto color = tag.value ? ParseMarkupColor(*tag.value) : std::nullopt;
            if (!color)
                return false;
            flush();
            colors.push_back(*color);
            return true;
        }
        if (tag.name == "size") {
            if (tag.closing) {
                if (sizes.empty())
                    return false;
                flush();
                sizes.pop_back();
                return true;
            }
            const auto size = tag.value ? ParseSize(*tag.value, current) : std::nullopt;
            if (!size)
                return false;
            flush();
            sizes.push_back(*size);
            return true;
        }
        if (tag.name == "link") {
            if (tag.closing) {
                if (link < 0)
                    return false;
                flush();
                link = -1;
                return true;
            }
            // Credits the pending text to the link open so far, if there is one, before the index
            // moves on. The earlier link is not resumed: the next closing tag sets the index to
            // -1.
            flush();
            out.links.push_back({tag.value.value_or(""), ""});
            link = static_cast<int>(out.links.size()) - 1;
            return true;
        }
        return false;
    };

    std::size_t i = 0;
    while (i < source.size()) {
        if (richText && source[i] == '<') {
            if (const auto tag = ReadTag(source, i); tag && apply(*tag)) {
                i += tag->length;
                continue;
            }
        }
        pending += source[i++];
    }
    flush();
    // Has to follow the last flush, since a link left open gets the rest of its text there.
    for (TextLink& l : out.links)
        if (l.id.empty())
            l.id = l.text;
    return out;
}
