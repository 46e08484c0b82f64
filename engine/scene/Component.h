#pragma once
// Base of every behaviour attached to a game object.
//
// Hooks, in this order (each documented contract is covered by the lifecycle tests):
//   Awake            once, when the object is created with the scene or instantiated, even
//                    when the object is inactive (templates' inert copies never get it)
//   OnEnable         each time the component becomes enabled and active in the hierarchy
//   Start            once, before the first Update the component takes part in
//   Update           every frame, then delayed calls and routines, then tweens
//   LateUpdate       every frame after all Updates
//   OnDisable        each time it stops being enabled and active
//   OnDestroy        once, when its object is destroyed (at the end of the frame)
//   OnApplicationPause(bool)
// Deactivating the object stops the component's routines and delayed calls.
// A component that does not override Update or LateUpdate is never visited for them.
#include <atomic>
#include <functional>
#include <type_traits>
#include <string>
#include <string_view>

#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"

class GameObject;
class Transform;
class Scene;

using RoutineId = unsigned;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Engine hooks; public so that the scene can call them, never called by game code.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Called, while the object has world watchers (GameObject::AddWorldWatcher), when the
    // object's world placement goes stale: it, an ancestor or its parent changed.
    virtual void OnWorldChanged() {}

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    Scene* scene() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_isLive; }

    template <typename T>
    T* GetComponent() const;

    // --- timed routines --------------------------------------------------------------
    RoutineId StartCoroutine(Routine routine, std::string_view name = {});
    void StopCoroutine(RoutineId id);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    bool IsRunning(RoutineId id) const;

    // --- delayed calls by name -------------------------------------------------------
    // A component registers the methods that may be invoked by name (usually in its
    // constructor or Awake). Invoking an unregistered name logs an error and does nothing.
    void RegisterInvocable(std::string name, std::function<void()> method);
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(const std::string& name, float delay, float repeatRate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    std::weak_ptr<void> LifeWatch() const { return m_life.Watch(); }
    bool IsDestroyed() const { return !m_life.Alive(); }

protected:
    // Tells the UI that something its layout reads from this object changed (see
    // Transform::MarkLayoutChanged); setters of layout data call it.
    void MarkLayoutChanged();

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_gameObject = nullptr;
    Lifetime m_life;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_isLive = false; // OnEnable called and OnDisable not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyed = false;
    bool m_hasUpdate = false;
    bool m_hasLateUpdate = false;
    int m_typeId = 0; // the concrete class, see detail::ComponentTypeId; 0 when unknown
    std::vector<std::pair<std::string, std::function<void()>>> m_invocables;
};

namespace detail {
// A small number for each concrete component class, handed out on first use.
int NextComponentTypeId();
template <typename T>
int ComponentTypeId()
{
    static const int id = NextComponentTypeId();
    return id;
}

// Whether a component of the concrete class `typeId` is a T, learned once per pair of
// classes (from a dynamic_cast) so that lookups by type are a table read. Races write the
// same answer.
inline constexpr int kComponentTypeTableSize = 1024;
template <typename T>
struct ComponentIsA {
    static inline std::atomic<signed char> answers[kComponentTypeTableSize];
};

template <typename T>
T* ComponentAs(Component* c, int typeId)
{
    if constexpr (std::is_base_of_v<Component, T>) {
        if (typeId > 0 && typeId < kComponentTypeTableSize) {
            std::atomic<signed char>& slot = ComponentIsA<std::remove_cv_t<T>>::answers[typeId];
            signed char known = slot.load(std::memory_order_relaxed);
            if (known == 0) {
                known = dynamic_cast<T*>(c) ? 1 : -1;
                slot.store(known, std::memory_order_relaxed);
            }
            return known > 0 ? static_cast<T*>(c) : nullptr;
        }
    }
    return dynamic_cast<T*>(c);
}

template <typename T>
constexpr bool OverridesUpdate()
{
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}
template <typename T>
constexpr bool OverridesLateUpdate()
{
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}
} // namespace detail
