#pragma once
// Places parsed text in a rectangle: lines (explicit newlines, word wrap at spaces, and on
// either side of wide CJK characters; a word longer than the line breaks between
// characters), alignment, and runs of equally styled text that the renderer draws.
//
// Coordinates are relative to the rectangle's bottom-left corner, +Y up. Trailing spaces of
// a wrapped line take no room.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextMarkup.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    glm::vec2 size{0.0f}; // the rectangle to fill
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;         // false: only explicit newlines break lines
    float lineSpacing = 1.0f; // multiplies each line's height
    float scale = 1.0f;       // multiplies every size (auto-sizing)
};

struct TextRun {
    std::string text;   // UTF-8
    TextStyle style;    // size already scaled
    Rect box;           // the run's advance box, the full height of its line
    float baseline = 0; // y of the baseline
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    glm::vec2 extent{0.0f}; // widest line, total height
    int lineCount = 0;
    bool overflows = false; // the text needs more than the rectangle
    bool brokeWord = false; // a word longer than the line had to break between characters
};

TextLayoutResult LayoutText(const ParsedText& text, const TextLayoutSettings& settings, const FontMetrics& metrics);
