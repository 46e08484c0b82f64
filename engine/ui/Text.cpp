/*
 * Holds a label's settings and turns them on demand into styled spans, a layout and link hits. The
 * label's setters here bump m_version, and nothing is recomputed until parsed() or Layout() finds
 * its cached version stale. Layout() passes the parsed spans to LayoutText, at a size that
 * AutoSize first finds by trial layouts when auto-size is on. The global scale is shared by all
 * labels and bumps no version, so Layout() compares it separately.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace {
float g_globalTextScale = 1.0f;
} // namespace

void Text::SetText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    Changed();
}

void Text::SetFontSize(float size)
{
    // The negated comparison also refuses NaN. The size must stay above zero because Layout() and
    // AutoSize() divide by it.
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Error("Text '" + name() + "': font size " + std::to_string(size) + " must be positive");
        return;
    }
    Assign(m_fontSize, size);
}

void Text::SetFontStyle(FontStyle style) { Assign(m_fontStyle, style); }
void Text::SetAlignment(TextAnchor alignment) { Assign(m_alignment, alignment); }
void Text::SetRichText(bool value) { Assign(m_richText, value); }
void Text::SetWrap(bool value) { Assign(m_wrap, value); }
void Text::SetLineSpacing(float spacing)
{
    Assign(m_lineSpacing, std::isfinite(spacing) && spacing > 0 ? spacing : 1.0f);
}
void Text::SetAutoSize(bool value) { Assign(m_autoSize, value); }

void Text::SetAutoSizeRange(float min, float max)
{
    if (!(min > 0) || !(max >= min) || !std::isfinite(max)) {
        Log::Error("Text '" + name() + "': auto-size range " + std::to_string(min) + ".." + std::to_string(max) +
                   " must be positive and ordered");
        return;
    }
    m_autoSizeMin = min;
    m_autoSizeMax = max;
    Changed();
}

TextStyle Text::BaseStyle() const
{
    TextStyle s;
    s.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldItalic;
    s.italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldItalic;
    s.size = m_fontSize;
    return s;
}

const ParsedText& Text::parsed() const
{
    // m_version starts at 1 and m_parsedVersion at 0, so the first call parses even if no setter
    // ran.
    if (m_parsedVersion != m_version) {
        m_parsed = ParseRichText(m_text, BaseStyle(), m_richText);
        m_parsedVersion = m_version;
    }
    return m_parsed;
}

const TextLayoutResult& Text::Layout() const { return Layout(rectTransform()->rect().size()); }

const TextLayoutResult& Text::Layout(glm::vec2 rectSize) const
{
    // One entry is kept, so a reference returned earlier shows new content once a call with
    // another size or setting lays out again.
    LayoutCache& c = m_layout;
    if (c.version == m_version && c.metrics == FontMetrics::Generation() && c.size == rectSize &&
        c.globalScale == g_globalTextScale)
        return c.result;
    const FontMetrics& metrics = FontMetrics::Current();
    const ParsedText& text = parsed();
    TextLayoutSettings settings;
    settings.size = rectSize;
    settings.alignment = m_alignment;
    settings.wrap = m_wrap;
    settings.lineSpacing = m_lineSpacing;

    float size = m_fontSize * g_globalTextScale;
    if (m_autoSize)
        size = AutoSize(text, settings, metrics);
    // Spans were parsed against m_fontSize, so this ratio keeps explicit sizes in proportion: a 40
    // label resolved to 30 has scale 0.75, and a span of size 20 comes out at 15.
    settings.scale = size / m_fontSize;
    c.result = LayoutText(text, settings, metrics);
    c.resolvedSize = size;
    c.version = m_version;
    c.metrics = FontMetrics::Generation();
    c.size = rectSize;
    c.globalScale = g_globalTextScale;
    return c.result;
}

// The largest whole size in [lo, hi] whose layout `fits`, or 0 (fitting only gets easier as
// the size drops, so a bisection finds it).
template <class Fits>
static int LargestSize(int lo, int hi, Fits fits)
{
    // With 54..72 and 60 the largest that fits, this tries 63, 58, 60 and 61 and returns 60. An
    // empty range returns 0, which callers read as no fit.
    int best = 0;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

float Text::AutoSize(const ParsedText& text, TextLayoutSettings settings, const FontMetrics& metrics) const
{
    const int lo = static_cast<int>(std::ceil(m_autoSizeMin));
    const float largest = m_autoSizeMax * g_globalTextScale;
    // The global scale moves the upper end alone. For a range of 10..12 at scale 0.5 the largest
    // is 6, so hi is raised to lo and the range becomes 10..10.
    const int hi = std::max(lo, static_cast<int>(std::floor(largest)));
    auto layoutAt = [&](int size, bool wrap) {
        settings.scale = static_cast<float>(size) / m_fontSize;
        settings.wrap = wrap;
        return LayoutText(text, settings, metrics);
    };
    // 1. Shrink a little before wrapping: a title stays on its lines down to kShrinkBeforeWrap
    //    of its largest size.
    if (m_wrap) {
        // The default range at scale 1 tries 54..72 here. Layout() then lays the result out with
        // wrapping on, which adds no breaks because LayoutText uses the same slack for wrapping
        // and for overflow.
        const int floor = std::max(lo, static_cast<int>(std::ceil(largest * kShrinkBeforeWrap)));
        if (const int size = LargestSize(floor, hi, [&](int s) { return !layoutAt(s, false).overflows; }))
            return static_cast<float>(size);
    }
    // 2. Wrap at the largest size where every word stays whole.
    auto whole = [&](int s) {
        const TextLayoutResult r = layoutAt(s, m_wrap);
        return !r.overflows && !r.brokeWord;
    };
    if (const int size = LargestSize(lo, hi, whole))
        return static_cast<float>(size);
    // 3. A word too long for the box at the smallest size: go a little below it rather than
    //    cut the word.
    const int below = std::max(1, static_cast<int>(std::ceil(m_autoSizeMin * kBelowMinimum)));
    // A minimum of 10 tries 7..9; a minimum of 1 leaves the range empty, and the last step
    // decides.
    if (const int size = LargestSize(below, lo - 1, whole))
        return static_cast<float>(size);
    // 4. Nothing keeps the words whole: the largest size that fits at all.
    const int size = LargestSize(lo, hi, [&](int s) { return !layoutAt(s, m_wrap).overflows; });
    return static_cast<float>(size > 0 ? size : lo);
}

float Text::globalScale() { return g_globalTextScale; }

void Text::SetGlobalScale(float scale) { g_globalTextScale = std::clamp(scale, 0.5f, 2.0f); }

float Text::resolvedFontSize() const
{
    if (!m_autoSize)
        return m_fontSize * g_globalTextScale;
    // Called for its effect on the cache: it brings resolvedSize up to date for the current rect.
    Layout();
    return m_layout.resolvedSize;
}

glm::vec2 Text::PreferredSize() const
{
    // The size stays zero: with wrapping off it has no influence on the extent, the one value
    // used.
    TextLayoutSettings settings;
    settings.wrap = false;
    settings.lineSpacing = m_lineSpacing;
    return LayoutText(parsed(), settings, FontMetrics::Current()).extent;
}

std::optional<TextLink> Text::FindIntersectingLink(glm::vec2 screen) const
{
    if (!gameObject() || !isActiveAndEnabled() || parsed().links.empty())
        return std::nullopt;
    const UILayout::Frame frame = UILayout::FrameOf(*gameObject());
    const auto local = UILayout::ScreenToLocal(frame.toScreen, screen);
    if (!local)
        return std::nullopt;
    // Run boxes are measured from the rect's bottom-left corner, so the local point is shifted to
    // that origin first.
    const glm::vec2 p = *local - frame.rect.min();
    for (const TextRun& run : Layout(frame.rect.size()).runs)
        if (run.style.link >= 0 && run.box.Contains(p))
            return parsed().links[static_cast<std::size_t>(run.style.link)];
    return std::nullopt;
}
