#pragma once
// A template (prefab) is an asset: a named factory that builds a hierarchy. Its own copy
// (`Prefab()`) is built once, inert, so code can read it (its local transform, a flag on a
// component) without any hook running. `Scene::Instantiate` runs the factory again to make
// a live copy whose root remembers the template, so templates keep their identity.
#include <functional>
#include <string>

class GameObject;
class Scene;

class Template {
public:
    // The factory configures `root` (already named after the template) and may add children.
    using Factory = std::function<void(GameObject& root)>;

    Template(std::string name, Factory factory) : m_name(std::move(name)), m_factory(std::move(factory)) {}
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& name() const { return m_name; }
    void Build(GameObject& root) const { m_factory(root); }
    // The inert copy, built on first use in the current scene's template area.
    GameObject* Prefab() const;

private:
    friend class Scene;
    std::string m_name;
    Factory m_factory;
    mutable GameObject* m_prefab = nullptr;
    mutable unsigned m_prefabSerial = 0;
};
