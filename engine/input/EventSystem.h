#pragma once
// The pointer event system of a scene: turns touches into pointer events on scene objects.
//
// Each frame (called by InputSystem::PreUpdate, before any Start or Update):
//   Began          raycast; IPointerDownHandler up the hierarchy of the hit object; the
//                  object that took it (or, failing that, the first click handler above the
//                  hit) becomes the press target
//   Ended/Canceled raycast again; IPointerUpHandler on the press target; on Ended, the click
//                  when the click handler above the new hit is the press target, and the
//                  up-as-button when the new hit object is the one first pressed
// Handlers run synchronously and may deactivate or destroy anything; the press target is
// held weakly.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class EventSystem {
public:
    // The event system of the current scene (its input system is added on first use), or
    // null when there is no scene.
    static EventSystem* Current();

    void AddRaycaster(PointerRaycaster* raycaster);
    void RemoveRaycaster(PointerRaycaster* raycaster);

    // The first hit among the raycasters, in priority order.
    std::optional<PointerHit> Raycast(glm::vec2 screen);
    // True when a UI raycaster has something under the point.
    bool IsPointerOverUI(glm::vec2 screen);
    // True when the finger is on the screen over UI. Finger -1 means the mouse pointer.
    bool IsPointerOverUI(int fingerId = -1);

    // One frame of touches; `mouse` is the pointer position when no finger is down.
    void Process(const std::vector<Touch>& touches, glm::vec2 mouse);
    // The object holding the press of that finger, or null.
    GameObject* PressTarget(int fingerId) const;
    // Forgets every press in progress (no up or click is sent).
    void Reset() { m_pointers.clear(); }

    // Finds the first object from `start` upwards with an enabled component implementing
    // the handler interface H.
    template <typename H>
    static GameObject* FindHandler(GameObject* start);

private:
    struct Raycaster {
        PointerRaycaster* raycaster;
        std::weak_ptr<void> watch;
    };
    struct Pointer {
        int id;
        Ref<GameObject> pressTarget; // received the down (or the first click handler)
        Ref<GameObject> pressHit;    // the raw hit object of the press
        glm::vec2 pressPosition{0.0f};
    };

    void Press(const Touch& touch);
    void Release(const Touch& touch);
    PointerEventData MakeEvent(const Touch& touch, const Pointer* pointer, const std::optional<PointerHit>& hit) const;
    Pointer* FindPointer(int id);

    std::vector<Raycaster> m_raycasters;
    std::vector<Pointer> m_pointers;
    std::vector<std::pair<int, glm::vec2>> m_fingers; // fingers on the screen this frame
    glm::vec2 m_mouse{0.0f};
};

namespace detail {
// True when `object` has an enabled component implementing H.
template <typename H>
bool HasHandler(const GameObject* object)
{
    for (const auto& c : object->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            return true;
    return false;
}

// Calls `call(handler)` for every enabled component of `object` implementing H, over a
// snapshot (a handler may add or remove components); returns whether there was one.
template <typename H, typename F>
bool ExecuteOn(GameObject* object, F&& call)
{
    if (!object || !object->activeInHierarchy())
        return false;
    // Snapshot: a handler may add components.
    struct Entry {
        Component* component;
        H* handler;
        std::weak_ptr<void> watch;
    };
    std::vector<Entry> handlers;
    for (const auto& c : object->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get()))
                handlers.push_back({c.get(), h, c->LifeWatch()});
    for (auto& e : handlers)
        if (!e.watch.expired() && e.component->isActiveAndEnabled())
            call(*e.handler);
    return !handlers.empty();
}
} // namespace detail

template <typename H>
GameObject* EventSystem::FindHandler(GameObject* start)
{
    for (GameObject* o = start; o; o = o->parent())
        if (o->activeInHierarchy() && detail::HasHandler<H>(o))
            return o;
    return nullptr;
}
