/*
 * Holds the placement values and keeps them in step with the object's Transform, leaving the
 * frames themselves to UILayout. ResolveLocalPosition writes reference plus anchored position into
 * the Transform and records both; AdoptOutsideMove compares the Transform with that record to
 * notice moves made elsewhere. Setters that keep the position adopt such a move first, while those
 * that replace it clear m_resolved so the new value wins. Public setters end in Refresh, which
 * resolves the subtree or, during a scene build under a canvas, queues the object.
 */
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

RectTransform* RectTransform::Of(GameObject* object)
{
    if (!object)
        return nullptr;
    if (RectTransform* rt = object->GetComponent<RectTransform>())
        return rt;
    return object->AddComponent<RectTransform>();
}

void RectTransform::AdoptOutsideMove() const
{
    // Until a resolve has written a position there is nothing to compare with, so the stored value
    // stands.
    if (!m_resolved || !gameObject())
        return;
    const glm::vec3 lp = transform()->localPosition();
    if (lp.x != m_writtenLocal.x || lp.y != m_writtenLocal.y) {
        // With reference (50, 0) and a written position of (60, 0), a tween to (80, 0) makes the
        // anchored position (30, 0).
        m_anchoredPosition = glm::vec2(lp.x, lp.y) - m_writtenReference;
        m_writtenLocal = glm::vec2(lp.x, lp.y);
    }
}

glm::vec2 RectTransform::ResolveLocalPosition(glm::vec2 reference) const
{
    // Must come before the write below, which would otherwise wipe out an outside move.
    AdoptOutsideMove();
    const glm::vec2 local = reference + m_anchoredPosition;
    Transform* t = transform();
    const glm::vec3 lp = t->localPosition();
    // Only x and y belong to the layout; z keeps the value it has.
    if (lp.x != local.x || lp.y != local.y)
        t->SetLocalPosition({local.x, local.y, lp.z});
    m_writtenLocal = local;
    m_writtenReference = reference;
    m_resolved = true;
    return local;
}

glm::vec2 RectTransform::anchoredPosition() const
{
    AdoptOutsideMove();
    return m_anchoredPosition;
}

void RectTransform::SetAnchorMin(glm::vec2 v)
{
    AdoptOutsideMove();
    m_anchorMin = v;
    Refresh();
}

void RectTransform::SetAnchorMax(glm::vec2 v)
{
    AdoptOutsideMove();
    m_anchorMax = v;
    Refresh();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    AdoptOutsideMove();
    m_anchorMin = min;
    m_anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(glm::vec2 v)
{
    AdoptOutsideMove();
    m_pivot = v;
    Refresh();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v)
{
    m_anchoredPosition = v;
    m_resolved = false; // this value wins over whatever the transform holds
    Refresh();
}

void RectTransform::SetSizeDelta(glm::vec2 v)
{
    AdoptOutsideMove();
    m_sizeDelta = v;
    Refresh();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - m_sizeDelta * m_pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + m_sizeDelta * (glm::vec2(1.0f) - m_pivot); }

void RectTransform::SetOffsetMin(glm::vec2 v)
{
    // Calling offsetMin also adopts an outside move, so m_anchoredPosition is current below. With
    // size 100, pivot 0.5 and position 0 the edge is at -50; setting -30 gives size 80 and
    // position 10, and the maximum edge stays at 50.
    const glm::vec2 offset = v - offsetMin();
    m_sizeDelta -= offset;
    SetAnchoredPosition(m_anchoredPosition + offset * (glm::vec2(1.0f) - m_pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 v)
{
    // The mirror case: the position moves by the pivot's share of the growth, so the minimum edge
    // stays put.
    const glm::vec2 offset = v - offsetMax();
    m_sizeDelta += offset;
    SetAnchoredPosition(m_anchoredPosition + offset * m_pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    glm::vec2 parentSize(0.0f);
    if (GameObject* parent = gameObject() ? gameObject()->parent() : nullptr)
        parentSize = UILayout::FrameOf(*parent).rect.size();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 delta = m_sizeDelta;
    // In a parent 400 wide, anchors at 0.25 and 0.75 span 200, so a size of 250 needs a delta of
    // 50. Without a parent the delta is the size itself.
    delta[i] = size - parentSize[i] * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::Place(glm::vec2 anchorAndPivot, glm::vec2 anchoredPos, glm::vec2 size)
{
    // Fields are set directly so that SetAnchoredPosition resolves them all in a single refresh.
    m_anchorMin = m_anchorMax = m_pivot = anchorAndPivot;
    m_sizeDelta = size;
    SetAnchoredPosition(anchoredPos);
}

void RectTransform::SetLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta,
                              glm::vec2 anchoredPos)
{
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_pivot = pivot;
    m_sizeDelta = sizeDelta;
    SetAnchoredPosition(anchoredPos);
}

void RectTransform::Stretch()
{
    m_anchorMin = glm::vec2(0.0f);
    m_anchorMax = glm::vec2(1.0f);
    m_sizeDelta = glm::vec2(0.0f);
    SetAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::SetDrivenLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPos,
                                    glm::vec2 sizeDelta)
{
    // Marks only a real difference, so a group repeating the same arrangement does not ask for
    // another pass.
    if (anchorMin != m_anchorMin || anchorMax != m_anchorMax || anchoredPos != m_anchoredPosition ||
        sizeDelta != m_sizeDelta)
        MarkLayoutChanged();
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_anchoredPosition = anchoredPos;
    m_sizeDelta = sizeDelta;
    // The group's position wins over a move made through the Transform.
    m_resolved = false;
}

void RectTransform::SetDrivenSize(glm::vec2 sizeDelta)
{
    if (sizeDelta != m_sizeDelta)
        MarkLayoutChanged();
    // Unlike SetDrivenLayout this leaves m_resolved alone, so an outside move is still adopted
    // later.
    m_sizeDelta = sizeDelta;
}

void RectTransform::Refresh()
{
    if (!gameObject())
        return;
    // The subtree is resolved now; the mark lets the next pass re-place the siblings when
    // the parent arranges its children.
    MarkLayoutChanged();
    // A UI being built is laid out once, when the build closes: resolving it at every setter
    // costs a walk from the canvas down for each object made. Readers of a frame during the
    // build are not affected, as FrameOf resolves the chain it reads.
    if (Scene* s = scene(); s && s->building()) {
        // Only a tree whose topmost object has a Canvas can wait; others are resolved at once
        // below.
        GameObject* top = gameObject();
        while (top->parent())
            top = top->parent();
        if (top->GetComponent<Canvas>()) {
            // The flag keeps repeated setters from queueing the same object again.
            if (!m_waitingForBuild) {
                m_waitingForBuild = true;
                UISystem::For(*s)->LayOutWhenBuilt(*this);
            }
            return;
        }
    }
    UILayout::RefreshTree(*gameObject());
}

// Needs an attached object, unlike Refresh, which returns when there is none.
Rect RectTransform::rect() const { return UILayout::FrameOf(*gameObject()).rect; }

glm::mat4 RectTransform::LocalToScreen() const { return UILayout::FrameOf(*gameObject()).toScreen; }

namespace {
std::array<glm::vec2, 4> Corners(const UILayout::Frame& f)
{
    const Rect& r = f.rect;
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    std::array<glm::vec2, 4> out;
    for (int i = 0; i < 4; ++i) {
        // The w of 1 lets the matrix's translation take effect.
        const glm::vec4 p = f.toScreen * glm::vec4(local[i], 0.0f, 1.0f);
        out[static_cast<std::size_t>(i)] = glm::vec2(p.x, p.y);
    }
    return out;
}
} // namespace

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const { return Corners(UILayout::FrameOf(*gameObject())); }

Rect RectTransform::ScreenRect() const
{
    const auto c = ScreenCorners();
    glm::vec2 lo = c[0], hi = c[0];
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screen) const
{
    return UILayout::ScreenToLocal(LocalToScreen(), screen);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const
{
    // One frame serves both the conversion and the test; a point with no local position counts as
    // outside.
    const UILayout::Frame f = UILayout::FrameOf(*gameObject());
    const auto local = UILayout::ScreenToLocal(f.toScreen, screen);
    return local && f.rect.Contains(*local);
}
