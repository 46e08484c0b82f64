/*
 * Builds an image's triangles according to its type: one quad, a three by three grid, or a partial
 * quad or fan. BuildMesh works out the sprite's UV rectangle, then picks the builder. Simple and
 * filled images pass through DrawRect first to keep the aspect, while sliced ones use the full
 * rectangle. BuildFilled relies on SetFillAmount having kept the amount in [0, 1]. Its radial
 * branch works in [-1, 1] coordinates, so one point yields both a position and a UV.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/RectTransform.h"

// NaN fails ordered comparisons, so clamping would not remove it and the `amount <= 0` test in
// BuildFilled would let it through.
void Image::SetFillAmount(float amount) { m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize()
{
    if (m_sprite)
        rectTransform()->SetSizeDelta(m_sprite->size);
}

namespace {
Rect SpriteUV(const SpritePtr& sprite)
{
    if (!sprite)
        return {0, 0, 1, 1};
    return {sprite->rect.x, sprite->rect.y, sprite->rect.z, sprite->rect.w};
}

// The point of `r` at normalised coordinates in [-1, 1] around its centre.
glm::vec2 At(const Rect& r, glm::vec2 n) { return r.PointAt((n + glm::vec2(1.0f)) * 0.5f); }
} // namespace

Rect Image::DrawRect(const Rect& rect) const
{
    if (!m_preserveAspect || !m_sprite || m_sprite->size.x <= 0 || m_sprite->size.y <= 0 || rect.width <= 0 ||
        rect.height <= 0)
        return rect;
    const float spriteAspect = m_sprite->size.x / m_sprite->size.y;
    const float rectAspect = rect.width / rect.height;
    Rect r = rect;
    if (spriteAspect > rectAspect) { // wider: full width, centred vertically
        // A 200x100 sprite in a 100x100 rect has aspect 2 against 1, so the height becomes 50 and
        // y moves up by 25.
        r.height = rect.width / spriteAspect;
        r.y = rect.y + (rect.height - r.height) * 0.5f;
    } else {
        r.width = rect.height * spriteAspect;
        r.x = rect.x + (rect.width - r.width) * 0.5f;
    }
    return r;
}

void Image::BuildMesh(UIMesh& mesh, const Rect& rect) const
{
    const Rect uv = SpriteUV(m_sprite);
    switch (m_type) {
    case Type::Simple: mesh.AddQuad(DrawRect(rect), uv, color()); break;
    case Type::Sliced: BuildSliced(mesh, rect, uv); break;
    case Type::Filled: BuildFilled(mesh, DrawRect(rect), uv); break;
    }
}

void Image::BuildSliced(UIMesh& mesh, const Rect& rect, const Rect& uv) const
{
    const glm::vec4 border = m_sprite ? m_sprite->border : glm::vec4(0.0f);
    // Sprites with a zero size must leave here, because the UV cuts below divide by it.
    if (!m_sprite || border == glm::vec4(0.0f) || m_sprite->size.x <= 0 || m_sprite->size.y <= 0) {
        mesh.AddQuad(rect, uv, color());
        return;
    }
    // Borders keep their pixel size, shrunk together when the rect is smaller than both.
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and the
        // middle column has no width.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
    const glm::vec2 size = m_sprite->size;
    // The UV cuts use the unshrunk border, so a corner squeezed on screen still shows its whole
    // part of the sprite. A border of 16 on a sprite 64 wide cuts at a quarter of the UV width.
    const float us[4] = {uv.x, uv.x + uv.width * border.x / size.x, uv.xMax() - uv.width * border.z / size.x,
                         uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * border.y / size.y, uv.yMax() - uv.height * border.w / size.y,
                         uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_fillCenter)
                continue;
            mesh.AddQuad(Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}),
                         Rect::MinMax({us[i], vs[j]}, {us[i + 1], vs[j + 1]}), color());
        }
}

void Image::BuildFilled(UIMesh& mesh, const Rect& rect, const Rect& uv) const
{
    const float amount = m_fillAmount;
    if (amount <= 0.0f)
        return;
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        const int axis = m_fillMethod == FillMethod::Horizontal ? 0 : 1;
        const bool fromMax = std::clamp(m_fillOrigin, 0, 1) == 1;
        Rect r = rect, u = uv;
        if (axis == 0) {
            // Cutting the UVs by the same share crops the sprite instead of squeezing it.
            r.width *= amount;
            u.width *= amount;
            if (fromMax) {
                // Moving both starts by the part cut off keeps the maximum edges in place.
                r.x = rect.xMax() - r.width;
                u.x = uv.xMax() - u.width;
            }
        } else {
            r.height *= amount;
            u.height *= amount;
            if (fromMax) {
                r.y = rect.yMax() - r.height;
                u.y = uv.yMax() - u.height;
            }
        }
        mesh.AddQuad(r, u, color());
        return;
    }

    // Radial: a fan from the centre over the rect mapped to the square [-1, 1]^2. The sweep
    // starts at the origin's edge midpoint and turns clockwise (negative angles) or not.
    constexpr float kPi = std::numbers::pi_v<float>;
    static constexpr float kStart[4] = {-kPi / 2, 0.0f, kPi / 2, kPi}; // bottom, right, top, left
    const float start = kStart[std::clamp(m_fillOrigin, 0, 3)];
    const float sweep = amount * 2.0f * kPi;
    const float dir = m_fillClockwise ? -1.0f : 1.0f;

    // Dividing by the larger component pushes a point of the unit circle out to the square's edge:
    // at 45 degrees (0.707, 0.707) becomes (1, 1).
    auto onSquare = [](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        const float m = std::max(std::abs(d.x), std::abs(d.y));
        return d / m;
    };
    // Half a fill sweeps 180 degrees: the start, corners at 45 and 135, and the end make four
    // points and three triangles.
    std::vector<glm::vec2> points{onSquare(start)};
    // Every origin is an edge midpoint, so corners come 45 degrees in, then every 90.
    for (float travelled = kPi / 4; travelled < sweep; travelled += kPi / 2)
        points.push_back(onSquare(start + dir * travelled));
    // The loop's strict comparison leaves out a corner the sweep ends on, so this end point does
    // not repeat it.
    points.push_back(onSquare(start + dir * sweep));

    auto uvAt = [&](glm::vec2 n) { return At(uv, n); };
    const uint32_t centre = mesh.AddVertex(At(rect, {0, 0}), uvAt({0, 0}), color());
    uint32_t previous = mesh.AddVertex(At(rect, points[0]), uvAt(points[0]), color());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const uint32_t next = mesh.AddVertex(At(rect, points[i]), uvAt(points[i]), color());
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}
