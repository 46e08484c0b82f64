/*
 * Keeps a scene's screen size, safe area and registered canvases, and answers from them what to
 * draw, what a point hits and which buttons and labels are in use. Walk goes through the sorted
 * canvases depth first, handing each visited node its frame and the group state inherited on the
 * way. DrawList, Buttons and Texts are built on that walk, and the hit tests read DrawList from
 * its end. Layout is separate and driven by marks: changing the screen or safe area marks the
 * canvases, and UpdateLayout resolves what is marked. Click combines both, refusing with a reason
 * before it presses.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMarkup.h"

UISystem* UISystem::For(Scene& scene)
{
    if (UISystem* existing = scene.GetSystem<UISystem>())
        return existing;
    return scene.AddSystem<UISystem>();
}

// Unlike For, this leaves a scene without a UISystem as it is; a null scene answers null.
UISystem* UISystem::Find(const Scene* scene) { return scene ? scene->GetSystem<UISystem>() : nullptr; }

namespace {
// Formats a number for error messages. std::to_string writes six decimals, so 0.5 arrives as
// "0.500000" and leaves as "0.5".
std::string Number(float v)
{
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    // A whole number has only its point left here: "1080.000000" became "1080." and ends as
    // "1080". The zero of 1080 itself survives because the erase stopped at the point.
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// The part of `r` on the screen. Raising hi to at least lo turns a miss into zero size instead of
// a negative one: x from 1200 to 1300 on a 1080 wide screen gives lo 1200, hi 1200, width 0.
// Callers test for that with width or height <= 0.
Rect ClipToScreen(const Rect& r, glm::vec2 screen)
{
    const glm::vec2 lo = glm::max(r.min(), glm::vec2(0.0f));
    const glm::vec2 hi = glm::min(r.max(), screen);
    return Rect::MinMax(lo, glm::max(lo, hi));
}

// Sibling indices from the scene root down: the hierarchy (drawing) order of an object.
std::vector<int> HierarchyKey(const GameObject* object)
{
    // Collected from the object upwards, then reversed so the scene root's index leads. Vectors
    // compare element by element with a prefix first, so {0, 2} sorts before its child {0, 2, 1},
    // and that before {0, 3}.
    std::vector<int> key;
    for (const GameObject* o = object; o; o = o->parent())
        key.push_back(o->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

// Names joined by "/" from just below `ancestor` down to `object`; the ancestor's own name is left
// out. The result is empty when both are the same object, and starts at the scene root when
// `ancestor` is null.
std::string PathUnder(const GameObject* object, const GameObject* ancestor)
{
    std::string path;
    for (const GameObject* o = object; o && o != ancestor; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}
} // namespace

RequestResult UISystem::SetScreenSize(glm::vec2 size)
{
    // Written as a negated >= so that NaN, which fails every comparison, is refused too; infinity
    // passes it and is caught by isfinite.
    if (!(size.x >= 1 && size.y >= 1) || !std::isfinite(size.x) || !std::isfinite(size.y))
        return RequestResult::Fail("screen size " + Number(size.x) + " x " + Number(size.y) +
                                   " must be at least 1 x 1 pixel");
    if (size == m_screen)
        return RequestResult::Ok();
    m_screen = size;
    // A safe area that was set is cut to the new screen: (0, 100, 1080 x 1720) on a screen now
    // 1080 x 1000 becomes 900 high. One that was not set simply follows the screen.
    m_safeArea = m_safeAreaSet ? ClipToScreen(m_safeArea, m_screen) : Rect(0, 0, size.x, size.y);
    // When nothing of the set area is left on the new screen, the whole screen takes over and the
    // area counts as not set from then on.
    if (m_safeArea.width <= 0 || m_safeArea.height <= 0) {
        m_safeArea = Rect(0, 0, size.x, size.y);
        m_safeAreaSet = false;
    }
    // RefreshChanged looks only at layout marks, and a new screen size marks no transform by
    // itself.
    MarkAllChanged();
    UpdateLayout();
    m_screenChanged.Raise();
    return RequestResult::Ok();
}

RequestResult UISystem::SetSafeArea(const Rect& area)
{
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height) ||
        area.width < 0 || area.height < 0)
        return RequestResult::Fail("safe area (" + Number(area.x) + ", " + Number(area.y) + ", " + Number(area.width) +
                                   " x " + Number(area.height) + ") must have finite, non-negative values");
    // Refusals leave the previous area in place, since m_safeArea is written only after both
    // checks. An area partly outside is accepted: (0, -50, 1080 x 1900) on 1080 x 1920 is kept as
    // (0, 0, 1080 x 1850).
    const Rect clipped = ClipToScreen(area, m_screen);
    if (clipped.width <= 0 || clipped.height <= 0)
        return RequestResult::Fail("safe area (" + Number(area.x) + ", " + Number(area.y) + ", " + Number(area.width) +
                                   " x " + Number(area.height) + ") lies outside the " + Number(m_screen.x) + " x " +
                                   Number(m_screen.y) + " screen");
    m_safeArea = clipped;
    m_safeAreaSet = true;
    MarkAllChanged();
    // Listeners run before the layout pass, so what they move in response is resolved before this
    // call returns.
    m_screenChanged.Raise();
    UpdateLayout();
    return RequestResult::Ok();
}

void UISystem::ResetSafeArea()
{
    m_safeArea = Rect(0, 0, m_screen.x, m_screen.y);
    m_safeAreaSet = false;
    MarkAllChanged();
    m_screenChanged.Raise();
    UpdateLayout();
}

void UISystem::Register(Canvas* canvas)
{
    if (!canvas || std::find(m_canvases.begin(), m_canvases.end(), canvas) != m_canvases.end())
        return;
    m_canvases.push_back(canvas);
    // Marked so that the next UpdateLayout resolves the whole tree below a canvas that has just
    // joined.
    canvas->transform()->MarkLayoutChanged();
    // The event system needs this object once, not per canvas. The flag stays set when canvases
    // unregister, so a later Register does not add it again.
    if (!m_raycasterRegistered && canvas->scene()) {
        InputSystem::For(*canvas->scene())->eventSystem().AddRaycaster(this);
        m_raycasterRegistered = true;
    }
}

void UISystem::Unregister(Canvas* canvas) { std::erase(m_canvases, canvas); }

std::vector<Canvas*> UISystem::SortedCanvases() const
{
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    // Nested canvases that do not sort on their own are left out; WalkNode reaches them through
    // their parents. Keys are built once per canvas here so that the sort need not climb the
    // hierarchy for each comparison.
    for (Canvas* c : m_canvases)
        if (c->isSortingRoot())
            entries.push_back({c, HierarchyKey(c->gameObject())});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (const Entry& e : entries)
        out.push_back(e.canvas);
    return out;
}

template <typename Visit>
void UISystem::WalkNode(GameObject& node, const UILayout::Frame& frame, CanvasGroup::State state, Canvas* canvas,
                        Visit& visit)
{
    // `state` is a copy, so a group affects this node and what lies below it but not its siblings.
    // It is applied before the visit because a node's own groups count for its own graphics.
    for (const CanvasGroup* g : node.GetComponents<CanvasGroup>())
        if (g->isActiveAndEnabled())
            state = g->ApplyTo(state);
    visit(node, frame, state, canvas);
    // Has to come before the ChildFrame calls below: a layout group places the children, and their
    // frames are computed from that placement.
    UILayout::ArrangeChildren(node, frame.rect);
    for (const auto& child : node.children()) {
        if (!child->activeSelf() || child->IsMarkedForDestroy())
            continue;
        // An overriding canvas has its own entry in SortedCanvases, so entering it here would
        // visit its subtree twice. Other nested canvases are walked with the outer `canvas` still
        // passed on.
        if (const Canvas* nested = child->GetComponent<Canvas>())
            if (!nested->enabled() || nested->overrideSorting())
                continue; // hidden, or drawn on its own
        WalkNode(*child, UILayout::ChildFrame(*child, frame), state, canvas, visit);
    }
}

template <typename Visit>
void UISystem::Walk(Visit&& visit)
{
    for (Canvas* canvas : SortedCanvases()) {
        GameObject* root = canvas->gameObject();
        if (!canvas->isActiveAndEnabled() || !root->activeInHierarchy())
            continue;
        // A root canvas derives its frame from the screen; a canvas that overrides sorting inside
        // another one needs the frames of its ancestors resolved first.
        const UILayout::Frame frame =
            canvas->isRootCanvas() ? UILayout::CanvasFrame(*canvas) : UILayout::FrameOf(*root);
        // Resolved from the parent, not the canvas object, because WalkNode applies the object's
        // own groups itself.
        WalkNode(*root, frame, CanvasGroup::Resolve(root->parent()), canvas, visit);
    }
}

void UISystem::UpdateLayout()
{
    // Each tree once, from its topmost registered canvas; nested canvases are laid out with it.
    std::vector<GameObject*> roots;
    for (Canvas* canvas : m_canvases) {
        const Canvas* top = canvas->rootCanvas();
        // Skipped only if its topmost canvas is registered too and so brings it along; otherwise
        // this canvas is laid out from its own object.
        if (top != canvas && std::find(m_canvases.begin(), m_canvases.end(), top) != m_canvases.end())
            continue;
        roots.push_back(canvas->gameObject());
    }
    for (GameObject* root : roots)
        UILayout::RefreshChanged(*root);
    // A separate loop on purpose: RefreshChanged reads the marks of the ancestors, so clearing
    // them after the first root would hide the change from another root under the same ancestor.
    for (GameObject* root : roots)
        for (GameObject* o = root->parent(); o; o = o->parent())
            o->transform()->ClearLayoutMarks();
}

void UISystem::LayOutWhenBuilt(RectTransform& rect) { m_waitingForBuild.emplace_back(&rect); }

void UISystem::BuildClosing()
{
    std::vector<Ref<RectTransform>> waiting;
    // Swapped out first, so a rect queued while the layouts below run lands in a fresh list and
    // does not disturb this one.
    waiting.swap(m_waitingForBuild);
    // Each subtree once, from its topmost waiting object, as its last setter would have done.
    std::vector<GameObject*> tops;
    for (const Ref<RectTransform>& ref : waiting) {
        RectTransform* rt = ref.get();
        if (!rt || !rt->gameObject())
            continue;
        // Covered when an ancestor is waiting as well: with Panel and Panel/Icon both queued, only
        // Panel is refreshed. This reads the flags of the other waiting rects, which is why they
        // are cleared in a second loop and not here.
        bool covered = false;
        for (const GameObject* o = rt->gameObject()->parent(); o && !covered; o = o->parent())
            if (const RectTransform* above = o->GetComponent<RectTransform>())
                covered = above->m_waitingForBuild;
        if (!covered)
            tops.push_back(rt->gameObject());
    }
    for (const Ref<RectTransform>& ref : waiting)
        if (RectTransform* rt = ref.get())
            rt->m_waitingForBuild = false;
    for (GameObject* top : tops)
        UILayout::RefreshTree(*top);
}

void UISystem::MarkAllChanged()
{
    for (Canvas* canvas : m_canvases)
        canvas->transform()->MarkLayoutChanged();
}

// Parents come before their children and back canvases before front ones. Group alpha is passed
// along, not filtered, so items with alpha 0 are in the list.
std::vector<UIDrawItem> UISystem::DrawList()
{
    std::vector<UIDrawItem> items;
    Walk([&](GameObject& node, const UILayout::Frame& frame, const CanvasGroup::State& state, Canvas* canvas) {
        for (Graphic* g : node.GetComponents<Graphic>())
            if (g->isActiveAndEnabled())
                items.push_back({g, canvas, frame, state});
    });
    return items;
}

std::vector<Graphic*> UISystem::RaycastAll(glm::vec2 screen)
{
    std::vector<Graphic*> hits;
    const std::vector<UIDrawItem> items = DrawList();
    // Last drawn is on top, so reading backwards puts the front-most hit first. Each call builds a
    // new draw list, which costs a full walk of the UI.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget() || !it->group.blocksRaycasts || !it->canvas->raycastEnabled())
            continue;
        // The point is tested in the graphic's own space, so rotated and scaled rects are hit
        // exactly. A degenerate matrix, such as a zero scale, gives no local point and no hit.
        const auto local = UILayout::ScreenToLocal(it->frame.toScreen, screen);
        if (local && it->frame.rect.Contains(*local) && it->graphic->IsRaycastLocationValid(*local))
            hits.push_back(it->graphic);
    }
    return hits;
}

Graphic* UISystem::RaycastGraphic(glm::vec2 screen)
{
    const std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

std::optional<PointerHit> UISystem::Raycast(glm::vec2 screen)
{
    Graphic* g = RaycastGraphic(screen);
    if (!g)
        return std::nullopt;
    PointerHit hit;
    hit.gameObject = g->gameObject();
    const Canvas* canvas = g->canvas();
    hit.sortingValue = canvas ? static_cast<float>(canvas->sortingOrder()) : 0.0f;
    // UI hits carry the screen point in pixels with z 0 as their world position.
    hit.worldPosition = glm::vec3(screen, 0.0f);
    hit.module = this;
    return hit;
}

std::vector<UIButtonInfo> UISystem::Buttons()
{
    UpdateLayout();
    std::vector<UIButtonInfo> out;
    Walk([&](GameObject& node, const UILayout::Frame& frame, const CanvasGroup::State& state, Canvas* canvas) {
        // Ends the visit of this node only; the walk still goes on to its children with their own
        // state.
        if (!state.interactable || !state.blocksRaycasts || state.alpha <= 0 || !canvas->raycastEnabled())
            return;
        for (Button* b : node.GetComponents<Button>())
            if (b->isActiveAndEnabled() && b->interactable())
                out.push_back(
                    {PathUnder(&node, canvas->rootCanvas()->gameObject()), b, UILayout::ScreenBounds(frame), false});
    });
    // Done after the walk, with one raycast per button at its centre. A covered button stays in
    // the list with reachable false. The graphic hit may sit on another object, such as a label on
    // the button, so the click handler found for it is compared instead.
    for (UIButtonInfo& info : out) {
        const Graphic* hit = RaycastGraphic(info.screenRect.center());
        info.reachable =
            hit && EventSystem::FindHandler<IPointerClickHandler>(hit->gameObject()) == info.button->gameObject();
    }
    return out;
}

std::vector<UITextInfo> UISystem::Texts()
{
    UpdateLayout();
    const Rect screen{0, 0, m_screen.x, m_screen.y};
    std::vector<UITextInfo> out;
    Walk([&](GameObject& node, const UILayout::Frame& frame, const CanvasGroup::State& state, Canvas* canvas) {
        if (state.alpha <= 0)
            return;
        for (Text* t : node.GetComponents<Text>()) {
            if (!t->isActiveAndEnabled() || t->color().a <= 0)
                continue;
            const Rect bounds = UILayout::ScreenBounds(frame);
            if (!bounds.Overlaps(screen))
                continue;
            // Only the plain text is used, so a default style is enough for the parse. Labels with
            // nothing but blanks are dropped.
            std::string plain = ParseRichText(t->text(), TextStyle{}, t->richText()).plain;
            if (plain.find_first_not_of(" \t\n") == std::string::npos)
                continue;
            out.push_back({PathUnder(&node, canvas->rootCanvas()->gameObject()), std::move(plain), bounds});
        }
    });
    return out;
}

RequestResult UISystem::Click(std::string_view path)
{
    UpdateLayout();
    const std::string name(path);
    GameObject* target = nullptr;
    const std::vector<Canvas*> canvases = SortedCanvases();
    // Front-most root canvas first, and the first one that has the path decides: if its object
    // turns out to be inactive or has no button, the click is refused without trying the canvases
    // behind.
    for (auto it = canvases.rbegin(); it != canvases.rend() && !target; ++it)
        if ((*it)->isRootCanvas() && !path.empty())
            target = (*it)->gameObject()->Find(path);
    if (!target)
        return RequestResult::Fail("no UI object at '" + name + "' under any canvas");
    Button* button = target->GetComponent<Button>();
    if (!button)
        return RequestResult::Fail("'" + name + "' has no button");
    if (!target->activeInHierarchy())
        return RequestResult::Fail("button '" + name + "' is inactive");
    if (!button->enabled())
        return RequestResult::Fail("button '" + name + "' is disabled");
    if (!button->interactable())
        return RequestResult::Fail("button '" + name + "' is not interactable");
    // Every canvas from the button up to the scene root must be enabled, but only the nearest
    // sorting root decides about taps, as it is the canvas Walk hands on. A button on an
    // overriding canvas can thus be clicked although the canvas around it takes no taps.
    bool sortingRootSeen = false;
    for (const GameObject* o = target; o; o = o->parent()) {
        const Canvas* c = o->GetComponent<Canvas>();
        if (!c)
            continue;
        if (!c->enabled())
            return RequestResult::Fail("button '" + name + "' is on the disabled canvas '" + o->name() + "'");
        if (!sortingRootSeen && c->isSortingRoot()) {
            sortingRootSeen = true;
            if (!c->raycastEnabled())
                return RequestResult::Fail("button '" + name + "' is on the canvas '" + o->name() +
                                           "', which takes no taps");
        }
    }
    const CanvasGroup::State state = CanvasGroup::Resolve(target);
    if (!state.interactable)
        return RequestResult::Fail("button '" + name + "' is under a canvas group that is not interactable");
    if (!state.blocksRaycasts)
        return RequestResult::Fail("button '" + name + "' is under a canvas group that lets taps through");
    if (state.alpha <= 0)
        return RequestResult::Fail("button '" + name + "' is invisible (canvas group alpha 0)");

    // The checks above exist to name a precise reason; this raycast is the final test, the same
    // one Buttons uses for `reachable`.
    const Rect rect = UILayout::ScreenBounds(UILayout::FrameOf(*target));
    const Graphic* hit = RaycastGraphic(rect.center());
    if (!hit)
        return RequestResult::Fail("button '" + name + "' takes no tap at its centre (no raycast target there)");
    if (EventSystem::FindHandler<IPointerClickHandler>(hit->gameObject()) != target) {
        const Canvas* c = hit->canvas();
        // The covering object may belong to another canvas tree, so its path is given under its
        // own root canvas.
        const GameObject* root = c ? c->rootCanvas()->gameObject() : nullptr;
        return RequestResult::Fail("button '" + name + "' is covered by '" + PathUnder(hit->gameObject(), root) + "'");
    }
    if (!button->Press())
        return RequestResult::Fail("button '" + name + "' refused the click");
    return RequestResult::Ok();
}
