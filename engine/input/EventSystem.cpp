/*
 * Turns one frame of touches into pointer handler calls on scene objects, and answers which object
 * or UI lies under a screen point. Process sends a Began to Press and an Ended or Canceled to
 * Release; both raycast through m_raycasters, which is kept in priority order. Press leaves a
 * record in m_pointers, and Release takes it out to decide who gets the up, the click and the
 * up-as-button. Process also stores the mouse and finger positions that the finger overload of
 * IsPointerOverUI reads.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Scene.h"

EventSystem* EventSystem::Current()
{
    Scene* scene = Scene::Current();
    return scene ? &InputSystem::For(*scene)->eventSystem() : nullptr;
}

void EventSystem::AddRaycaster(PointerRaycaster* raycaster)
{
    if (!raycaster)
        return;
    // Removing first keeps a raycaster from being listed twice. It also drops expired entries, so
    // the search below does not ask a dead raycaster for its priority.
    RemoveRaycaster(raycaster);
    // Stable by priority: equal priorities keep their registration order.
    auto at = std::upper_bound(m_raycasters.begin(), m_raycasters.end(), raycaster->Priority(),
                               [](int priority, const Raycaster& r) { return priority < r.raycaster->Priority(); });
    // Lower values come first: into priorities 0, 10, 10 a new 5 goes to index 1 and a new 10 to
    // the end. The place is chosen here, so a raycaster whose priority changes later has to be
    // added again to move.
    m_raycasters.insert(at, Raycaster{raycaster, raycaster->RaycasterWatch()});
}

void EventSystem::RemoveRaycaster(PointerRaycaster* raycaster)
{
    std::erase_if(m_raycasters,
                  [raycaster](const Raycaster& r) { return r.raycaster == raycaster || r.watch.expired(); });
}

std::optional<PointerHit> EventSystem::Raycast(glm::vec2 screen)
{
    std::erase_if(m_raycasters, [](const Raycaster& r) { return r.watch.expired(); });
    // The loop walks a copy, so a raycaster that adds or removes others while being asked cannot
    // invalidate the iteration. The watch is tested again for each entry because an earlier call
    // may have ended a later raycaster's life.
    const std::vector<Raycaster> snapshot = m_raycasters;
    for (const Raycaster& r : snapshot) {
        if (r.watch.expired())
            continue;
        if (auto hit = r.raycaster->Raycast(screen)) {
            if (!hit->module)
                hit->module = r.raycaster;
            return hit;
        }
    }
    return std::nullopt;
}

bool EventSystem::IsPointerOverUI(glm::vec2 screen)
{
    // Raycasters that are not UI are passed over, so a scene hit earlier in the order does not
    // hide UI under the same point.
    const std::vector<Raycaster> snapshot = m_raycasters;
    for (const Raycaster& r : snapshot)
        if (!r.watch.expired() && r.raycaster->IsUI() && r.raycaster->Raycast(screen))
            return true;
    return false;
}

bool EventSystem::IsPointerOverUI(int fingerId)
{
    if (fingerId < 0)
        return IsPointerOverUI(m_mouse);
    for (const auto& [id, position] : m_fingers)
        if (id == fingerId)
            return IsPointerOverUI(position);
    return false;
}

GameObject* EventSystem::PressTarget(int fingerId) const
{
    for (const Pointer& p : m_pointers)
        if (p.id == fingerId)
            return p.pressTarget.get();
    return nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int id)
{
    for (Pointer& p : m_pointers)
        if (p.id == id)
            return &p;
    return nullptr;
}

PointerEventData EventSystem::MakeEvent(const Touch& touch, const Pointer* pointer,
                                        const std::optional<PointerHit>& hit) const
{
    PointerEventData e;
    e.pointerId = touch.fingerId;
    e.position = touch.position;
    e.delta = touch.deltaPosition;
    e.pressPosition = pointer ? pointer->pressPosition : touch.position;
    e.clickCount = touch.tapCount;
    e.pointerPress = pointer ? pointer->pressTarget.get() : nullptr;
    e.pointerCurrentRaycast = hit;
    return e;
}

void EventSystem::Process(const std::vector<Touch>& touches, glm::vec2 mouse)
{
    // Positions are stored before any handler runs, so a handler that calls IsPointerOverUI gets
    // this frame's values.
    m_mouse = mouse;
    m_fingers.clear();
    for (const Touch& t : touches)
        m_fingers.emplace_back(t.fingerId, t.position);
    // A press whose finger vanished without an end (a reset input) is forgotten.
    std::erase_if(m_pointers, [&](const Pointer& p) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.id; });
    });

    const std::vector<Touch> frame = touches; // handlers may queue more input
    for (const Touch& t : frame) {
        if (t.phase == TouchPhase::Began)
            Press(t);
        else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            Release(t);
    }
}

void EventSystem::Press(const Touch& touch)
{
    std::erase_if(m_pointers, [&](const Pointer& p) { return p.id == touch.fingerId; });
    const std::optional<PointerHit> hit = Raycast(touch.position);
    GameObject* over = hit ? hit->gameObject : nullptr;

    Pointer pointer{touch.fingerId, nullptr, over, touch.position};
    GameObject* target = FindHandler<IPointerDownHandler>(over);
    if (target) {
        pointer.pressTarget = target;
        PointerEventData e = MakeEvent(touch, &pointer, hit);
        detail::ExecuteOn<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    } else {
        // Nobody took the down, so the press belongs to the object that could be clicked, which
        // still gets the up if it handles one.
        pointer.pressTarget = FindHandler<IPointerClickHandler>(over);
    }
    // A press that hit nothing is stored too, with null targets, so its release still finds a
    // record.
    m_pointers.push_back(std::move(pointer));
}

void EventSystem::Release(const Touch& touch)
{
    Pointer* found = FindPointer(touch.fingerId);
    if (!found)
        return;
    // Copied and removed before any handler runs, because a handler may change m_pointers and
    // leave `found` dangling.
    const Pointer pointer = *found;
    std::erase_if(m_pointers, [&](const Pointer& p) { return p.id == touch.fingerId; });

    const std::optional<PointerHit> hit = Raycast(touch.position);
    const Ref<GameObject> overRef(hit ? hit->gameObject : nullptr);
    const PointerEventData e = MakeEvent(touch, &pointer, hit);

    GameObject* press = pointer.pressTarget.get();
    if (press)
        detail::ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A canceled touch ends with the up; it never clicks.
    if (touch.phase != TouchPhase::Ended)
        return;
    // Re-read after the up handlers, which may have deactivated or destroyed things.
    press = pointer.pressTarget.get();
    GameObject* over = overRef.get();
    // Pressing one child of a button and releasing on another still clicks, since both lead up to
    // the same click handler. The up-as-button below needs the very same hit object.
    if (press && FindHandler<IPointerClickHandler>(over) == press)
        detail::ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    GameObject* pressHit = pointer.pressHit.get();
    // The null test matters: a press and a release over empty space would otherwise compare equal.
    if (pressHit && over == pressHit)
        detail::ExecuteOn<IPointerUpAsButtonHandler>(FindHandler<IPointerUpAsButtonHandler>(over),
                                                     [&](IPointerUpAsButtonHandler& h) { h.OnPointerUpAsButton(e); });
}
