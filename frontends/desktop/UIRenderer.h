#pragma once
// Draws the scene's screen-space UI, back to front as UISystem::DrawList() orders it: images
// (simple, sliced, filled, from their UIMesh), raw images (pictures or a camera's render
// texture), text labels (their laid-out runs, glyph by glyph from the font atlas) and any
// other graphic's mesh. Colours are the graphic's colour x its tint x its canvas-group alpha;
// rich-text runs carry their own colour and size.
//
// Also the drawing kit of the overlays drawn over the UI (the simulated ad): rectangles,
// pictures by name and laid-out text in screen pixels.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayout.h"
#include "frontends/desktop/QuadBatch.h"
#include "frontends/desktop/TextureCache.h"

class FontAtlas;
class Scene;
class Text;
struct ParsedText;
struct UIDrawItem;

class UIRenderer {
public:
    UIRenderer(TextureCache& textures, QuadBatch& batch, FontAtlas& font)
        : m_textures(textures), m_batch(batch), m_font(font)
    {}

    // The scene's canvases over the current framebuffer of `width` x `height` pixels.
    void Render(Scene& scene, int width, int height);
    int graphicsDrawn() const { return m_graphics; }

    // --- overlay kit (between Begin and End, screen pixels, origin bottom-left) --------
    void Begin(int width, int height);
    void FillRect(const Rect& rect, const Color& color);
    void FillGradient(const Rect& rect, const Color& bottom, const Color& top);
    // A picture drawn by name (ProceduralArt) or an "emoji:" icon.
    void Picture(std::string_view name, const Rect& rect, const Color& color = Color::White());
    // Rich text laid out in `rect` at `size` pixels.
    void Label(std::string_view text, const Rect& rect, float size, const Color& color,
               TextAnchor alignment = TextAnchor::MiddleCenter);
    void End();

private:
    void DrawItem(const UIDrawItem& item);
    // The key focus around a button (UIFocus), in screen pixels.
    void FocusRing(const Rect& rect, int screenHeight);
    // Splits a rectangle of a panel picture into its solid part and its corners.
    void PanelQuad(const QuadBatch::Vertex& a, const QuadBatch::Vertex& b, const QuadBatch::Vertex& c,
                   const QuadBatch::Vertex& d, const TextureCache::Panel& panel);
    void DrawText(const Text& text, const UIDrawItem& item);
    void DrawRuns(const TextLayoutResult& layout, const glm::mat4& toScreen, glm::vec2 origin, const Color& base,
                  float alpha);

    TextureCache& m_textures;
    QuadBatch& m_batch;
    FontAtlas& m_font;
    int m_graphics = 0;
    std::vector<QuadBatch::Vertex> m_solid, m_pictured; // one graphic's triangles
};
