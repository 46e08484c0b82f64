/*
 * Draws a scene's UI into one quad batch, in pixels with y pointing up. Render opens the batch,
 * draws the items in list order, lays the focus outline on top and closes it. DrawItem passes text
 * on to DrawText and turns other graphics into triangles, with PanelQuad splitting panel pictures
 * so that little of them is textured. Text items and Label both end in DrawRuns, which places the
 * glyphs of the font atlas. The fill, picture and label helpers add to the open batch, so they
 * belong between Begin and End.
 */
#include "frontends/desktop/UIRenderer.h"

#include "engine/ui/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Utf8.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UISystem.h"
#include "frontends/desktop/FontAtlas.h"
#include "frontends/desktop/QuadBatch.h"
#include "frontends/desktop/TextureCache.h"

namespace {
glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Drops z and ignores w, so the matrix must be affine; what is drawn later lies on top.
glm::vec3 ToScreen(const glm::mat4& m, glm::vec2 p)
{
    const glm::vec4 s = m * glm::vec4(p.x, p.y, 0.0f, 1.0f);
    return {s.x, s.y, 0.0f};
}

// Tests the two off-diagonal terms for turn or shear. Mirroring passes, but a quarter turn does
// not, although its edges are still straight.
bool Axial(const glm::mat4& m) { return std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f; }
} // namespace

void UIRenderer::Render(Scene& scene, int width, int height)
{
    // Reset before the early returns, so a scene without UI reports 0 instead of the last frame's
    // count.
    m_graphics = 0;
    UISystem* ui = UISystem::Find(&scene);
    if (!ui)
        return;
    const std::vector<UIDrawItem> items = ui->DrawList();
    if (items.empty())
        return;
    Begin(width, height);
    for (const UIDrawItem& item : items)
        DrawItem(item);
    if (const UIFocus* focus = UIFocus::Find(&scene))
        if (const std::optional<Rect> rect = focus->Focused())
            FocusRing(*rect, height);
    End();
}

void UIRenderer::FocusRing(const Rect& r, int screenHeight)
{
    // A bright double outline, readable on light and dark buttons alike.
    const float t = std::max(3.0f, screenHeight / 320.0f);
    const float gap = t;
    // With t = 3 the dark band fills the 9 pixels just outside the button, and the bright band 6
    // of them, leaving 1.5 dark pixels on either side of it.
    const Rect outer{r.x - gap - 2 * t, r.y - gap - 2 * t, r.width + 2 * (gap + 2 * t), r.height + 2 * (gap + 2 * t)};
    const Color dark = Color::Hex(0x1B2A4A);
    const Color bright = Color::Hex(0xFFD23F);
    auto frame = [&](const Rect& o, float w, const Color& c) {
        FillRect({o.x, o.y, o.width, w}, c);
        FillRect({o.x, o.yMax() - w, o.width, w}, c);
        // The side strips stop short of the top and bottom ones, so a translucent colour would not
        // be blended twice in the corners.
        FillRect({o.x, o.y + w, w, o.height - 2 * w}, c);
        FillRect({o.xMax() - w, o.y + w, w, o.height - 2 * w}, c);
    };
    frame(outer, 3 * t, dark);
    frame({outer.x + t * 0.5f, outer.y + t * 0.5f, outer.width - t, outer.height - t}, 2 * t, bright);
}

void UIRenderer::Begin(int width, int height)
{
    m_batch.Begin(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)));
    m_batch.SetBlend(BlendMode::Alpha);
    m_batch.SetColorScale(1.0f);
}

void UIRenderer::End() { m_batch.End(); }

void UIRenderer::DrawItem(const UIDrawItem& item)
{
    const Graphic* graphic = item.graphic;
    if (item.group.alpha <= 0.0f)
        return;
    if (auto* text = dynamic_cast<const Text*>(graphic)) {
        DrawText(*text, item);
        return;
    }
    // White remains for an image without a sprite, a raw image without a source and other
    // graphics, which then show their vertex colours alone.
    unsigned texture = m_textures.White();
    if (auto* image = dynamic_cast<const Image*>(graphic)) {
        if (image->sprite())
            texture = m_textures.ForSprite(image->sprite().get());
    } else if (auto* raw = dynamic_cast<const RawImage*>(graphic)) {
        if (raw->renderTexture()) {
            // The lookup also marks the target as sampled, which keeps its camera drawing for the
            // coming frames.
            texture = m_textures.ForHandle(raw->renderTexture());
            if (!texture)
                return; // its camera has not drawn yet
        } else if (!raw->texture().empty()) {
            texture = m_textures.ForPath(raw->texture());
        }
    }
    UIMesh mesh;
    graphic->BuildMesh(mesh, item.frame.rect);
    if (mesh.Empty())
        return;
    ++m_graphics;
    Color tint = graphic->tint();
    // The group's alpha goes into the tint once and so reaches each vertex through Times.
    tint.a *= item.group.alpha;
    const TextureCache::Panel* panel = m_textures.PanelOf(texture);
    // Kept as members and cleared here, so their memory is reused from one graphic to the next.
    m_solid.clear();
    m_pictured.clear();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        QuadBatch::Vertex v[3];
        for (int k = 0; k < 3; ++k) {
            const UIVertex& src = mesh.vertices[mesh.indices[i + k]];
            v[k] = {ToScreen(item.frame.toScreen, src.position), src.uv, Rgba(Times(src.color, tint))};
        }
        // A rectangle (AddQuad's two triangles) of a panel picture: only its corners need
        // the picture, the rest is solid white (a software rasteriser pays dearly per fetch).
        if (panel && i + 5 < mesh.indices.size() && mesh.indices[i + 3] == mesh.indices[i + 2] &&
            mesh.indices[i + 5] == mesh.indices[i]) {
            // The six indices run like 0 1 2 2 3 0, so entry i + 4 is the corner that the first
            // triangle lacks.
            const UIVertex& d = mesh.vertices[mesh.indices[i + 4]];
            const QuadBatch::Vertex v3{ToScreen(item.frame.toScreen, d.position), d.uv, Rgba(Times(d.color, tint))};
            PanelQuad(v[0], v[1], v[2], v3, *panel);
            // With the loop's own step this passes both triangles of the rectangle.
            i += 3;
            continue;
        }
        m_pictured.insert(m_pictured.end(), {v[0], v[1], v[2]});
    }
    // The graphic's triangles do not overlap, so the solid ones may go first in one batch.
    if (!m_solid.empty()) {
        m_batch.SetTexture(0);
        for (std::size_t i = 0; i + 2 < m_solid.size(); i += 3)
            m_batch.Triangle(m_solid[i], m_solid[i + 1], m_solid[i + 2]);
    }
    if (!m_pictured.empty()) {
        m_batch.SetTexture(texture);
        for (std::size_t i = 0; i + 2 < m_pictured.size(); i += 3)
            m_batch.Triangle(m_pictured[i], m_pictured[i + 1], m_pictured[i + 2]);
    }
}

// Cuts the quad into a 3 x 3 grid at the panel's corner bands. The four corner cells go to
// m_pictured and the rest to m_solid; DrawItem draws both lists afterwards.
void UIRenderer::PanelQuad(const QuadBatch::Vertex& a, const QuadBatch::Vertex& b, const QuadBatch::Vertex& c,
                           const QuadBatch::Vertex& d, const TextureCache::Panel& panel)
{
    auto emit = [](std::vector<QuadBatch::Vertex>& out, const QuadBatch::Vertex& p, const QuadBatch::Vertex& q,
                   const QuadBatch::Vertex& r, const QuadBatch::Vertex& s) {
        out.insert(out.end(), {p, q, r, r, s, p});
    };
    // a, b, c, d go around the quad; u varies along a->d and v along a->b (AddQuad's
    // layout). Anything else (flipped or turned uv) keeps the picture whole.
    const glm::vec2 uv0 = a.uv, uv1 = c.uv;
    // The strict comparisons also turn away a quad with no uv extent, by whose width and height
    // `at` would divide.
    const bool axial =
        std::abs(b.uv.x - a.uv.x) < 1e-6f && std::abs(d.uv.y - a.uv.y) < 1e-6f && uv1.x > uv0.x && uv1.y > uv0.y;
    if (!axial) {
        emit(m_pictured, a, b, c, d);
        return;
    }
    // Cuts at the corner bands, inside the quad's uv span.
    const float us[4] = {uv0.x, std::clamp(panel.cornerU, uv0.x, uv1.x), std::clamp(1.0f - panel.cornerU, uv0.x, uv1.x),
                         uv1.x};
    const float vs[4] = {uv0.y, std::clamp(panel.cornerV, uv0.y, uv1.y), std::clamp(1.0f - panel.cornerV, uv0.y, uv1.y),
                         uv1.y};
    auto at = [&](float u, float v) {
        const float s = (u - uv0.x) / (uv1.x - uv0.x), t = (v - uv0.y) / (uv1.y - uv0.y);
        QuadBatch::Vertex out;
        // Position and colour are blended from the four corners, so a turned quad or a colour
        // gradient looks the same as when drawn whole.
        out.position = glm::mix(glm::mix(a.position, d.position, s), glm::mix(b.position, c.position, s), t);
        out.uv = {u, v};
        out.color = glm::mix(glm::mix(a.color, d.color, s), glm::mix(b.color, c.color, s), t);
        return out;
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (us[x + 1] - us[x] <= 0 || vs[y + 1] - vs[y] <= 0)
                continue;
            const bool corner = x != 1 && y != 1;
            emit(corner ? m_pictured : m_solid, at(us[x], vs[y]), at(us[x], vs[y + 1]), at(us[x + 1], vs[y + 1]),
                 at(us[x + 1], vs[y]));
        }
}

void UIRenderer::DrawText(const Text& text, const UIDrawItem& item)
{
    if (text.text().empty() || !m_font.ready())
        return;
    ++m_graphics;
    const TextLayoutResult& layout = text.Layout(item.frame.rect.size());
    const Color base = Times(text.color(), text.tint());
    DrawRuns(layout, item.frame.toScreen, item.frame.rect.min(), base, item.group.alpha);
}

void UIRenderer::DrawRuns(const TextLayoutResult& layout, const glm::mat4& toScreen, glm::vec2 origin,
                          const Color& base, float alpha)
{
    const FontMetrics& metrics = FontMetrics::Current();
    // Local units to screen pixels (vertical scale of the transform).
    const float scale = glm::length(glm::vec2(toScreen[1]));
    // A transform collapsed to nothing shows no text, and the glyph sizes below are divided by
    // scale.
    if (scale <= 1e-6f)
        return;
    const bool axial = Axial(toScreen);
    m_batch.SetTexture(m_font.texture());
    const unsigned generation = m_font.generation();
    for (const TextRun& run : layout.runs) {
        Color c = run.style.color ? *run.style.color : base;
        // A colour from the markup replaces the base colour but still fades with it: alpha 0.5 in
        // a text of alpha 0.5 and a group of 0.5 ends at 0.125.
        if (run.style.color)
            c.a *= base.a;
        c.a *= alpha;
        if (c.a <= 0)
            continue;
        const glm::vec4 color = Rgba(c);
        const FontAtlas::Face face = FontAtlas::FaceFor(run.style.bold, run.style.italic);
        // Glyphs are requested at their size on screen: style size 20 at scale 1.5 asks the atlas
        // for 30 pixels.
        const float pixelSize = run.style.size * scale;
        float penX = origin.x + run.box.x;
        const float baseline = origin.y + run.baseline;
        for (char32_t cp : Utf8::Decode(run.text)) {
            // The advance is in local units and comes from the font metrics, not from the atlas
            // glyph, so the pen's steps do not depend on the screen scale.
            const float advance = metrics.Advance(cp, run.style.size, run.style.bold);
            // Get may refill the atlas, so the generation is compared after it and before the
            // glyph's quad is batched.
            const FontAtlas::Glyph g = m_font.Get(cp, pixelSize, face);
            if (m_font.generation() != generation) {
                // The atlas was refilled mid-frame: glyphs batched before it point at stale
                // places for this one frame; the next frame is whole again.
                m_batch.SetTexture(m_font.texture());
            }
            if (!g.empty) {
                // Offset and size are in screen pixels, so they are divided by scale before the
                // transform multiplies them again: 30 pixels at scale 1.5 are 20 units here and 30
                // pixels on screen.
                const float x0 = penX + g.offset.x / scale;
                const float top = baseline - g.offset.y / scale;
                const float x1 = x0 + g.size.x / scale;
                const float bottom = top - g.size.y / scale;
                glm::vec3 bl = ToScreen(toScreen, {x0, bottom}), tl = ToScreen(toScreen, {x0, top});
                glm::vec3 tr = ToScreen(toScreen, {x1, top}), br = ToScreen(toScreen, {x1, bottom});
                if (axial) {
                    // Whole pixels keep small text crisp.
                    const glm::vec3 snap(std::round(tl.x) - tl.x, std::round(tl.y) - tl.y, 0.0f);
                    // One shift, taken from the top-left corner, moves all four corners, so the
                    // glyph keeps its exact size.
                    bl += snap;
                    tl += snap;
                    tr += snap;
                    br += snap;
                }
                m_batch.Quad({bl, {g.uv.x, g.uv.w}, color}, {tl, {g.uv.x, g.uv.y}, color},
                             {tr, {g.uv.z, g.uv.y}, color}, {br, {g.uv.z, g.uv.w}, color});
            }
            // Done for empty glyphs as well, or the characters after them would close up.
            penX += advance;
        }
    }
}

void UIRenderer::FillRect(const Rect& rect, const Color& color)
{
    m_batch.SetTexture(m_textures.White());
    m_batch.Rect(rect.min(), rect.max(), Rgba(color));
}

void UIRenderer::FillGradient(const Rect& rect, const Color& bottom, const Color& top)
{
    m_batch.SetTexture(m_textures.White());
    const glm::vec4 b = Rgba(bottom), t = Rgba(top);
    // y points up, so the corners at rect.y take the bottom colour.
    m_batch.Quad({{rect.x, rect.y, 0}, {0, 0}, b}, {{rect.x, rect.yMax(), 0}, {0, 1}, t},
                 {{rect.xMax(), rect.yMax(), 0}, {1, 1}, t}, {{rect.xMax(), rect.y, 0}, {1, 0}, b});
}

void UIRenderer::Picture(std::string_view name, const Rect& rect, const Color& color)
{
    // Fractions are cut off here; a side below one pixel becomes 0, which SnapSize raises to at
    // least 1.
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    unsigned texture = 0;
    // An emoji goes by path, with no size in its key; other names are painted at a size near that
    // of the rectangle.
    if (name.substr(0, 6) == "emoji:")
        texture = m_textures.ForPath(name);
    else
        texture = m_textures.ForProcedural(name, w, h);
    m_batch.SetTexture(texture);
    m_batch.Rect(rect.min(), rect.max(), Rgba(color));
}

void UIRenderer::Label(std::string_view text, const Rect& rect, float size, const Color& color, TextAnchor alignment)
{
    if (!m_font.ready() || text.empty())
        return;
    TextStyle style;
    style.size = size;
    // The text is parsed and laid out anew on each call, and nothing is kept between frames.
    const ParsedText parsed = ParseRichText(text, style, true);
    TextLayoutSettings settings;
    settings.size = rect.size();
    settings.alignment = alignment;
    const TextLayoutResult layout = LayoutText(parsed, settings, FontMetrics::Current());
    // The identity transform means the rectangle and the font size are already in screen pixels,
    // and the scale in DrawRuns is 1.
    DrawRuns(layout, glm::mat4(1.0f), rect.min(), color, 1.0f);
}
