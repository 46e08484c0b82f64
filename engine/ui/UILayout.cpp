#include "engine/ui/UILayout.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace UILayout {
namespace {
glm::mat4 LocalMatrix(const Transform& t)
{
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// The topmost object carrying a Canvas on the way from `object` to its scene root.
GameObject* RootCanvasObject(GameObject& object)
{
    GameObject* top = nullptr;
    for (GameObject* o = &object; o; o = o->parent())
        if (o->GetComponent<Canvas>())
            top = o;
    return top;
}

// Resolves the whole subtree; what the resolve itself writes is cleared on the way out.
void RefreshBelow(GameObject& node, const Frame& frame)
{
    ArrangeChildren(node, frame.rect);
    // A hidden subtree (a closed view, most of the canvas) is skipped: nothing draws or hits
    // it, and it is laid out again by the first refresh after it shows.
    for (const auto& child : node.children())
        RefreshBelow(*child, ChildFrame(*child, frame));
    node.transform()->ClearLayoutMarks();
}

bool HasActiveLayoutGroup(const GameObject& node)
{
    const LayoutGroup* group = node.GetComponent<LayoutGroup>();
    return group && group->isActiveAndEnabled();
}

// `node` itself is unchanged and so is its frame: only the marked parts below it are resolved.
// A layout group places all its children together, so a change under one re-places them all.
void RefreshChangedBelow(GameObject& node, const Frame& frame)
{
    if (HasActiveLayoutGroup(node)) {
        RefreshBelow(node, frame);
        return;
    }
    for (const auto& child : node.children()) {
        const Transform& t = *child->transform();
        if (t.layoutChanged())
            RefreshBelow(*child, ChildFrame(*child, frame));
        else if (t.layoutChangedBelow())
            RefreshChangedBelow(*child, ChildFrame(*child, frame));
    }
    node.transform()->ClearLayoutMarks();
}
} // namespace

std::optional<glm::vec2> ScreenToLocal(const glm::mat4& m, glm::vec2 screen)
{
    // The x/y plane of the local space maps to the screen by a 2D affine map.
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f || !std::isfinite(det))
        return std::nullopt;
    const glm::vec2 p = screen - glm::vec2(m[3][0], m[3][1]);
    return glm::vec2((d * p.x - c * p.y) / det, (-b * p.x + a * p.y) / det);
}

Rect ScreenBounds(const Frame& f)
{
    const Rect& r = f.rect;
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    glm::vec2 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = f.toScreen * glm::vec4(corners[i], 0.0f, 1.0f);
        const glm::vec2 q(p.x, p.y);
        lo = i == 0 ? q : glm::min(lo, q);
        hi = i == 0 ? q : glm::max(hi, q);
    }
    return Rect::MinMax(lo, hi);
}

Frame CanvasFrame(const Canvas& canvas)
{
    const glm::vec2 screen = canvas.screenSize();
    const float s = canvas.scaleFactor();
    const glm::vec2 size = screen / s;
    const glm::vec3 centre(screen * 0.5f, 0.0f);

    // Keep the canvas object's transform meaningful for code that reads it.
    Transform* t = canvas.transform();
    if (!t->parent()) {
        t->SetLocalPosition(centre);
        t->SetLocalRotation(glm::quat(1, 0, 0, 0));
        t->SetLocalScale({s, s, 1.0f});
    } else {
        t->SetPosition(centre);
        t->SetRotation(glm::quat(1, 0, 0, 0));
        const glm::vec3 ps = t->parent()->lossyScale();
        if (ps.x != 0 && ps.y != 0 && ps.z != 0)
            t->SetLocalScale({s / ps.x, s / ps.y, 1.0f / ps.z});
    }
    if (RectTransform* rt = canvas.GetComponent<RectTransform>())
        rt->SetDrivenSize(size);

    Frame f;
    f.rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
    f.toScreen = glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), glm::vec3(s, s, 1.0f));
    return f;
}

Frame ChildFrame(GameObject& child, const Frame& parent)
{
    Transform& t = *child.transform();
    Frame f;
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        const glm::vec2 pmin = parent.rect.min(), psize = parent.rect.size();
        const glm::vec2 aMin = pmin + rt->anchorMin() * psize;
        const glm::vec2 aMax = pmin + rt->anchorMax() * psize;
        const glm::vec2 size = aMax - aMin + rt->sizeDelta();
        rt->ResolveLocalPosition(aMin + (aMax - aMin) * rt->pivot());
        f.rect = Rect(-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y);
        f.toScreen = parent.toScreen * LocalMatrix(t);
        return f;
    }
    // A plain object passes its parent's rectangle through its own placement.
    const glm::vec3 p = t.localPosition();
    const glm::vec3 s = t.localScale();
    const glm::vec2 scale(s.x != 0 ? s.x : 1.0f, s.y != 0 ? s.y : 1.0f);
    f.rect = Rect((parent.rect.x - p.x) / scale.x, (parent.rect.y - p.y) / scale.y, parent.rect.width / scale.x,
                  parent.rect.height / scale.y);
    f.toScreen = parent.toScreen * LocalMatrix(t);
    return f;
}

Frame FrameOf(GameObject& object)
{
    GameObject* root = RootCanvasObject(object);
    std::vector<GameObject*> chain;
    for (GameObject* o = &object; o && o != root; o = o->parent())
        chain.push_back(o);
    Frame f;
    GameObject* parent = nullptr;
    if (root) {
        f = CanvasFrame(*root->GetComponent<Canvas>());
        parent = root;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (parent)
            ArrangeChildren(*parent, f.rect);
        f = ChildFrame(**it, f);
        parent = *it;
    }
    return f;
}

void RefreshTree(GameObject& object) { RefreshBelow(object, FrameOf(object)); }

void RefreshChanged(GameObject& object)
{
    bool changed = object.transform()->layoutChanged();
    for (const GameObject* o = object.parent(); o && !changed; o = o->parent())
        changed = o->transform()->layoutChanged();
    if (changed) {
        RefreshTree(object);
    } else if (object.transform()->layoutChangedBelow()) {
        const Frame frame = FrameOf(object);
        // The frame itself may write the canvas placement; it is unchanged, so is the object.
        if (object.transform()->layoutChanged())
            RefreshBelow(object, frame);
        else
            RefreshChangedBelow(object, frame);
    }
}

void ArrangeChildren(GameObject& parent, const Rect& parentRect)
{
    if (LayoutGroup* group = parent.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
        group->Arrange(parentRect);
}
} // namespace UILayout
