/*
 * Keeps the tree of game objects and passes changes in it on to components, layout and scene. Each
 * object sits in exactly one owning list, its parent's children or the scene's roots, and moving
 * it means moving that unique_ptr. Activation is stored per object but takes effect through all
 * ancestors, so SetActive and SetParent both end in RefreshLive, which walks the subtree and tells
 * the scene which components are live.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"

GameObject::GameObject(Scene* scene, std::string name) : m_scene(scene), m_name(std::move(name)), m_transform(this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayerRecursively(int layer)
{
    m_layer = layer;
    for (auto& c : m_children)
        c->SetLayerRecursively(layer);
}

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    m_transform.MarkLayoutChanged();
    if (m_parent) // a layout group places only active children
        m_parent->m_transform.MarkLayoutChanged();
    RefreshLive();
}

namespace {
// The raw pointers of `owners` at this moment: a hook may add components or children while
// they are walked. Small lists (nearly all of them) are kept on the stack.
template <class T>
class Snapshot {
public:
    // Up to 16 pointers fit in the array; a 17th sends the whole list to the vector. The pointers
    // own nothing, so the objects must outlive the walk, and whatever a hook adds meanwhile is not
    // visited by it.
    explicit Snapshot(const std::vector<std::unique_ptr<T>>& owners) : m_size(owners.size())
    {
        if (m_size > m_small.size()) {
            m_large.reserve(m_size);
            for (const auto& o : owners)
                m_large.push_back(o.get());
        } else {
            for (std::size_t i = 0; i < m_size; ++i)
                m_small[i] = owners[i].get();
        }
    }
    T* const* begin() const { return m_size > m_small.size() ? m_large.data() : m_small.data(); }
    T* const* end() const { return begin() + m_size; }

private:
    std::size_t m_size;
    std::array<T*, 16> m_small{};
    std::vector<T*> m_large;
};
} // namespace

void GameObject::RefreshLive()
{
    if (m_inert || !m_scene)
        return;
    const bool active = activeInHierarchy();
    for (Component* c : Snapshot<Component>(m_components)) {
        // Components that have not had Awake are left out, so OnEnable cannot come before it.
        if (c->m_destroyed || !c->m_awoken)
            continue;
        m_scene->SetLive(c, active && c->m_enabled);
        // Routines and delayed calls end when the object goes inactive, but not when just the
        // component is disabled.
        if (!active)
            m_scene->StopOwnedBy(c);
    }
    for (GameObject* k : Snapshot<GameObject>(m_children))
        if (!k->IsDestroyed())
            k->RefreshLive();
}

GameObject* GameObject::GetChild(int index) const
{
    AS_ASSERT(index >= 0 && index < childCount(), "GameObject::GetChild: index out of range");
    // Repeats the asserted condition so that a bad index gives null wherever execution continues
    // past the assert.
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b/" finds the same object as "a/b", and an empty path
        // gives this object.
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        // The first match is final: with two children named "a", "a/b" looks only in the first.
        // Children awaiting destruction are passed over, so a replacement of the same name is
        // found.
        for (const auto& c : at->m_children)
            if (!c->m_markedForDestroy && c->m_name == part) {
                next = c.get();
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::CreateChild(std::string name) { return m_scene->CreateObject(std::move(name), this); }

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    // Going under itself or a descendant would make the ownership a cycle cut off from the roots.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this)))
        return;
    // Read before m_parent changes, because world values depend on the old ancestors.
    const glm::vec3 pos = m_transform.position();
    const glm::quat rot = m_transform.rotation();
    const glm::vec3 scale = m_transform.lossyScale();

    auto& from = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end())
        return;
    // Ownership is taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    if (m_parent)
        m_parent->m_transform.MarkLayoutChanged();
    m_parent = parent;
    ++s_hierarchyVersion;
    if (m_transform.m_worldValid)
        m_transform.InvalidateWorld();
    (parent ? parent->m_children : m_scene->m_roots).push_back(std::move(self));
    if (parent && parent->m_inert)
        m_inert = true;

    if (worldPositionStays) {
        m_transform.SetPosition(pos);
        m_transform.SetRotation(rot);
        // Dividing by the parent's scale keeps the world size: 6 under a parent of 2 becomes 3
        // locally. An axis where the parent's scale is 0 takes the world value undivided.
        const glm::vec3 ps = parent ? parent->m_transform.lossyScale() : glm::vec3(1.0f);
        m_transform.SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                   ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    m_transform.MarkLayoutChanged();
    if (parent)
        parent->m_transform.MarkLayoutChanged();
    // The new ancestors may differ in activity from the old ones.
    RefreshLive();
}

int GameObject::GetSiblingIndex() const
{
    const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    const int from = GetSiblingIndex();
    if (from < 0)
        return;
    // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
    // D. The largest, 3, then equals the shortened list's end, still a valid place to insert.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
    if (m_parent)
        m_parent->m_transform.MarkLayoutChanged();
}

// Relies on the clamp to turn the huge index into the last position.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

std::string GameObject::Path() const
{
    std::string path = m_name;
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        path = p->m_name + "/" + path;
    return path;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    // Starts at the parent, so an object is not its own child.
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        if (p == ancestor)
            return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->m_gameObject = this;
    // Three pointers take the heap's smallest block, as one does: most objects have one to
    // three components, and grow no further.
    if (m_components.capacity() == 0)
        m_components.reserve(3);
    m_components.push_back(std::move(component));
    m_transform.MarkLayoutChanged();
    // Comes last, so the scene sees a component that already has its object and is in the list.
    if (!m_inert && m_scene)
        m_scene->ComponentAttached(raw);
}
