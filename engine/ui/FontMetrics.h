#pragma once
// Glyph measurements for text layout. The desktop front end installs metrics read from its
// real font; until then (and always in headless) an approximation serves: every Latin-like
// character advances 0.55 x the size, wide (CJK, full-width, Hangul) characters 1 x size.
#include <memory>

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one character at `size` pixels.
    virtual float Advance(char32_t codepoint, float size, bool bold) const = 0;
    // Distance from one baseline to the next at `size`.
    virtual float LineHeight(float size) const = 0;
    // Height of the line above its baseline at `size`.
    virtual float Ascent(float size) const = 0;

    static const FontMetrics& Current();
    // Replaces the metrics for all text; null restores the approximation. Every label
    // lays itself out again on its next use.
    static void Install(std::shared_ptr<const FontMetrics> metrics);
    // Changes on each Install, so cached layouts know they are stale.
    static unsigned Generation();

    // Characters that take a full em and may break a line on either side.
    static bool IsWide(char32_t codepoint);
};

class ApproximateFontMetrics : public FontMetrics {
public:
    static constexpr float kAdvance = 0.55f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.2f;
    static constexpr float kAscent = 0.9f;

    float Advance(char32_t codepoint, float size, bool bold) const override;
    float LineHeight(float size) const override { return kLineHeight * size; }
    float Ascent(float size) const override { return kAscent * size; }
};
