#pragma once
// Rich-text markup of labels, parsed into styled spans and links.
//
// Tags (names case-insensitive; values may be quoted):
//   <b>..</b>  <i>..</i>
//   <color=#RRGGBB>, #RRGGBBAA, #RGB, #RGBA or a name (black, blue, green, orange, purple,
//              red, white, yellow) .. </color>
//   <size=N> pixels, N% of the label's size, +N / -N relative to it .. </size>
//   <link="id">..</link>; <link>..</link> without an id takes the link's text as its id.
// Anything else that looks like a tag, a malformed value, or a closing tag with nothing to
// close stays in the text literally, so a mistake is visible rather than swallowed. Tags
// left open run to the end. A link opened inside another one ends the first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color; // none: the label's colour
    float size = 0;             // pixels at the label's font size
    int link = -1;              // index into ParsedText::links, or -1

    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text; // UTF-8, tags removed
    TextStyle style;
};

struct TextLink {
    std::string id;
    std::string text;
    bool operator==(const TextLink&) const = default;
};

struct ParsedText {
    std::vector<TextSpan> spans;
    std::vector<TextLink> links;
    std::string plain; // the visible text
};

// `base` carries the label's size and style; without `richText` every '<' is literal.
ParsedText ParseRichText(std::string_view source, const TextStyle& base, bool richText = true);
// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name.
std::optional<Color> ParseMarkupColor(std::string_view value);
