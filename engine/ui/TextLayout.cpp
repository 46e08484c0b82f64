/*
 * Turns parsed spans into positioned runs. Shape flattens the spans into one glyph list measured
 * at the scaled size, BreakLines cuts that list into index ranges, and LayoutText measures and
 * aligns the ranges and joins neighbouring glyphs of a span into runs. Glyphs keep their span and
 * byte range, so run text is cut from the span itself. Nothing is kept between calls, so
 * auto-sizing can lay out the same text repeatedly.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/core/Utf8.h"

namespace {
struct Glyph {
    char32_t cp;
    std::size_t span;
    std::size_t byteBegin, byteEnd; // inside the span's text
    float advance;
    float size;
};

struct Line {
    std::size_t begin, end; // glyph range, newline excluded
    float width = 0;        // without trailing spaces
    float height = 0;
    float ascent = 0;
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

std::vector<Glyph> Shape(const ParsedText& text, float scale, const FontMetrics& metrics)
{
    std::vector<Glyph> glyphs;
    for (std::size_t s = 0; s < text.spans.size(); ++s) {
        const TextSpan& span = text.spans[s];
        const float size = span.style.size * scale;
        const std::string& t = span.text;
        std::size_t i = 0;
        while (i < t.size()) {
            const Utf8::Decoded decoded = Utf8::DecodeAt(t, i);
            const char32_t cp = decoded.codePoint;
            const std::size_t j = i + decoded.length;
            // Carriage returns get no glyph, so CR LF breaks a line once. A newline keeps one,
            // without width, for BreakLines to find.
            if (cp != '\r')
                glyphs.push_back({cp, s, i, j, cp == '\n' ? 0.0f : metrics.Advance(cp, size, span.style.bold), size});
            i = j;
        }
    }
    return glyphs;
}

float TrimmedWidth(const std::vector<Glyph>& g, std::size_t begin, std::size_t end)
{
    while (end > begin && IsSpace(g[end - 1].cp))
        --end;
    float w = 0;
    for (std::size_t k = begin; k < end; ++k)
        w += g[k].advance;
    return w;
}

// Fills each line until a glyph no longer fits, then goes back to the last place a break was
// allowed. With glyphs 10 wide and a width of 40, "aa bb" would reach 50 at the last b, so the
// line closes at index 3, after the space, and x restarts at 10 for the b carried over.
std::vector<Line> BreakLines(const std::vector<Glyph>& g, const TextLayoutSettings& settings, bool& brokeWord)
{
    constexpr float kSlack = 0.01f; // a line exactly as wide as the rect fits
    std::vector<Line> lines;
    const float maxWidth = settings.size.x;
    std::size_t start = 0;
    std::size_t lastBreak = 0; // a glyph index where a new line may begin; 0: none yet
    float x = 0;
    auto close = [&](std::size_t end) {
        lines.push_back({start, end});
        start = end;
        lastBreak = 0;
        x = 0;
    };
    for (std::size_t k = 0; k < g.size(); ++k) {
        const Glyph& glyph = g[k];
        if (glyph.cp == '\n') {
            close(k);
            start = k + 1;
            continue;
        }
        const bool wide = FontMetrics::IsWide(glyph.cp) && !IsSpace(glyph.cp);
        // A wide character allows a break before it as well as after it, so such text wraps
        // without spaces.
        if (wide && k > start)
            lastBreak = k;
        // Spaces may run past the edge and never start a wrap. Without k > start, a glyph wider
        // than the rectangle would first push an empty line.
        if (settings.wrap && !IsSpace(glyph.cp) && k > start && x + glyph.advance > maxWidth + kSlack) {
            if (lastBreak > start) {
                const std::size_t from = lastBreak;
                close(from);
                for (std::size_t m = from; m < k; ++m)
                    x += g[m].advance;
            } else {
                brokeWord = brokeWord || !wide;
                close(k);
            }
        }
        x += glyph.advance;
        if (IsSpace(glyph.cp) || wide)
            lastBreak = k + 1;
    }
    // A trailing newline adds an empty last line: "a" and a newline give the ranges 0..1 and 2..2.
    if (start < g.size() || lines.empty() || (!g.empty() && g.back().cp == '\n'))
        lines.push_back({start, g.size()});
    return lines;
}
} // namespace

TextLayoutResult LayoutText(const ParsedText& text, const TextLayoutSettings& settings, const FontMetrics& metrics)
{
    TextLayoutResult result;
    const std::vector<Glyph> glyphs = Shape(text, settings.scale, metrics);
    if (glyphs.empty())
        return result;
    std::vector<Line> lines = BreakLines(glyphs, settings, result.brokeWord);

    // Heights: the tallest glyph of the line; an empty line takes the size of the text near it.
    float total = 0;
    for (Line& line : lines) {
        float size = 0;
        for (std::size_t k = line.begin; k < line.end; ++k)
            size = std::max(size, glyphs[k].size);
        // An empty line begins at its own newline glyph and takes that size. After a trailing
        // newline the index is one past the end, so it is clamped to that last newline.
        if (size == 0) {
            const std::size_t near = std::min(line.begin, glyphs.size() - 1);
            size = glyphs[near].size;
        }
        // Spacing scales the height but not the ascent, so extra spacing opens up below the
        // baseline.
        line.height = metrics.LineHeight(size) * settings.lineSpacing;
        line.ascent = metrics.Ascent(size);
        line.width = TrimmedWidth(glyphs, line.begin, line.end);
        total += line.height;
        result.extent.x = std::max(result.extent.x, line.width);
    }
    result.extent.y = total;
    result.lineCount = static_cast<int>(lines.size());
    result.overflows = result.extent.x > settings.size.x + 0.01f || result.extent.y > settings.size.y + 0.01f;

    // Relies on the order of TextAnchor: MiddleRight is 5, which gives column 2 and row 1.
    const int column = static_cast<int>(settings.alignment) % 3; // left, centre, right
    const int row = static_cast<int>(settings.alignment) / 3;    // upper, middle, lower
    // The upper edge of the next line, with y pointing up. For a height of 100 and 40 of text it
    // starts at 100, 70 or 40 for upper, middle and lower.
    float top = settings.size.y;
    if (row == 1)
        top = (settings.size.y + total) * 0.5f;
    else if (row == 2)
        top = total;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = 0;
        if (column == 1)
            x = (settings.size.x - line.width) * 0.5f;
        else if (column == 2)
            x = settings.size.x - line.width;
        const float bottom = top - line.height;
        const float baseline = top - line.ascent;
        std::size_t end = line.end;
        // line.width leaves out trailing spaces, so the runs do too. A line of spaces yields no
        // run but still takes its height.
        while (end > line.begin && IsSpace(glyphs[end - 1].cp))
            --end;
        std::size_t k = line.begin;
        while (k < end) {
            const std::size_t span = glyphs[k].span;
            TextRun run;
            run.style = text.spans[span].style;
            run.style.size *= settings.scale;
            run.line = static_cast<int>(li);
            run.baseline = baseline;
            const float x0 = x;
            const std::size_t byteBegin = glyphs[k].byteBegin;
            std::size_t byteEnd = byteBegin;
            while (k < end && glyphs[k].span == span) {
                x += glyphs[k].advance;
                byteEnd = glyphs[k].byteEnd;
                ++k;
            }
            run.text = text.spans[span].text.substr(byteBegin, byteEnd - byteBegin);
            run.box = Rect(x0, bottom, x - x0, line.height);
            result.runs.push_back(std::move(run));
        }
        top = bottom;
    }
    return result;
}
