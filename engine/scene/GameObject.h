#pragma once
// A node of the scene: name, activation, layer, transform, ordered children, components.
// Game objects are owned by their parent (roots by the scene) and created through the
// scene (`Scene::CreateObject`) or `GameObject::CreateChild`.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class Scene;
class Template;

class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() { return &m_transform; }
    const Transform* transform() const { return &m_transform; }
    Scene* scene() const { return m_scene; }
    // True for the inert copy that a template keeps: no hooks, never updated or drawn.
    bool IsInert() const { return m_inert; }
    // The template this object was instantiated from (its root only), or null.
    const Template* templateOf() const { return m_template; }

    // --- hierarchy -------------------------------------------------------------------
    GameObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const;
    // Path of direct child names separated by '/', inactive children included.
    GameObject* Find(std::string_view path) const;
    GameObject* CreateChild(std::string name);
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    std::string Path() const; // names from the root, '/'-separated
    bool IsChildOf(const GameObject* ancestor) const;
    // Changes whenever an object anywhere gets a new parent: caches of what is found up the
    // hierarchy (a collider's body) compare it to know they still hold.
    static uint64_t hierarchyVersion() { return s_hierarchyVersion; }
    // Engine side: components that keep something made from the world placement register here
    // to have OnWorldChanged called (the objects without watchers pay nothing).
    void AddWorldWatcher() { ++m_worldWatchers; }
    void RemoveWorldWatcher() { --m_worldWatchers; }

    // --- components ------------------------------------------------------------------
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->m_hasUpdate = detail::OverridesUpdate<T>();
        raw->m_hasLateUpdate = detail::OverridesLateUpdate<T>();
        raw->m_typeId = detail::ComponentTypeId<T>();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = detail::ComponentAs<T>(c.get(), c->m_typeId))
                    return t;
        return nullptr;
    }

    // The first component that is a T and satisfies `pred`.
    template <typename T, typename Pred>
    T* GetComponentIf(Pred&& pred) const
    {
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = detail::ComponentAs<T>(c.get(), c->m_typeId); t && pred(*t))
                    return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = detail::ComponentAs<T>(c.get(), c->m_typeId))
                    out.push_back(t);
        return out;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <typename T>
    T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    std::weak_ptr<void> LifeWatch() const { return m_life.Watch(); }
    bool IsDestroyed() const { return !m_life.Alive(); }
    bool IsMarkedForDestroy() const { return m_markedForDestroy; }

private:
    friend class Scene;
    friend class Transform;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = detail::ComponentAs<T>(c.get(), c->m_typeId))
                    out.push_back(t);
        for (const auto& child : m_children)
            child->template CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshLive(); // recompute OnEnable/OnDisable for this subtree

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_inert = false;
    bool m_markedForDestroy = false;
    int m_worldWatchers = 0;
    const Template* m_template = nullptr;
    GameObject* m_parent = nullptr;
    Transform m_transform;
    Lifetime m_life;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    static inline uint64_t s_hierarchyVersion = 1;
};

template <typename T>
T* Component::GetComponent() const
{
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}
