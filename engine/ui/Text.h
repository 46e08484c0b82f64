#pragma once
// A text label: plain or rich text (see TextMarkup.h) laid out in its rect.
//
// The renderer draws Layout().runs (positions relative to the rect's bottom-left corner,
// which is rectTransform()->rect().min() in local space); a run without a colour of its own
// takes the label's colour. The label builds no mesh itself.
// With auto-size the text takes the largest whole size in [min, max] that fits, preferring,
// in this order: its own lines down to kShrinkBeforeWrap of the largest size (shrink before
// wrapping), then wrapped lines with every word whole, then whole words a little below the
// minimum (down to kBelowMinimum of it), and only then a word broken between characters.
// Layout is cached and redone when the text, a setting, the rect size or the installed
// font metrics or the global text scale change.
//
// The global text scale (a player's "large text" setting) multiplies every label's size;
// an auto-sized label scales its largest size and still shrinks to fit its rect.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMarkup.h"

class Text : public Graphic {
public:
    static constexpr float kShrinkBeforeWrap = 0.75f;
    static constexpr float kBelowMinimum = 0.7f;

    enum class FontStyle { Normal, Bold, Italic, BoldItalic };

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size); // positive; anything else is refused with an error
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    bool richText() const { return m_richText; }
    void SetRichText(bool value);
    bool wrap() const { return m_wrap; }
    void SetWrap(bool value);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    // The font the renderer should use; empty for its default.
    const std::string& font() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); }

    bool autoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    float autoSizeMin() const { return m_autoSizeMin; }
    float autoSizeMax() const { return m_autoSizeMax; }
    void SetAutoSizeRange(float min, float max);
    // The size actually used (the font size, or the auto size), global scale included.
    float resolvedFontSize() const;

    // In [0.5, 2]; 1 by default. Every label lays out again at its next use.
    static float globalScale();
    static void SetGlobalScale(float scale);

    const ParsedText& parsed() const;
    const std::vector<TextLink>& links() const { return parsed().links; }
    const TextLayoutResult& Layout() const;
    const TextLayoutResult& Layout(glm::vec2 rectSize) const;
    // Size the text needs at the font size without wrapping.
    glm::vec2 PreferredSize() const;

    // The link under a screen point, or none (also when the label is not active).
    std::optional<TextLink> FindIntersectingLink(glm::vec2 screen) const;

    using Graphic::BuildMesh;
    void BuildMesh(UIMesh& /*mesh*/, const Rect& /*rect*/) const override {}

private:
    void Changed() { ++m_version; }
    template <typename T>
    void Assign(T& field, T value)
    {
        field = std::move(value);
        Changed();
    }
    float AutoSize(const ParsedText& text, TextLayoutSettings settings, const FontMetrics& metrics) const;
    TextStyle BaseStyle() const;

    std::string m_text;
    float m_fontSize = 40.0f;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    bool m_wrap = true;
    float m_lineSpacing = 1.0f;
    std::string m_font;
    bool m_autoSize = false;
    float m_autoSizeMin = 10.0f;
    float m_autoSizeMax = 72.0f;

    unsigned m_version = 1;
    mutable unsigned m_parsedVersion = 0;
    mutable ParsedText m_parsed;
    struct LayoutCache {
        unsigned version = 0;
        unsigned metrics = 0;
        float globalScale = 0.0f;
        glm::vec2 size{-1.0f};
        float resolvedSize = 0;
        TextLayoutResult result;
    };
    mutable LayoutCache m_layout;
};
