#pragma once
// The one running scene: its root objects, the inert area of templates, and the frame loop.
//
// Frame order (Frame):
//   1. clock advances            5. delayed calls that are due
//   2. systems' PreUpdate        6. routines whose wait is over
//   3. pending Start calls       7. systems' PostUpdate (tweens)
//   4. Update                    8. LateUpdate, then systems' LateUpdate
//   9. the render hook (front end)
//  10. end-of-frame routines, systems' EndFrame, then deferred destroys
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Template.h"

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that game code sees (the most recently created live one).
    static Scene* Current();
    unsigned Serial() const { return m_serial; }

    // --- building --------------------------------------------------------------------
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // While a build is open, creation hooks wait; closing the outermost build runs Awake for
    // every new component in creation order, then OnEnable for the active ones.
    void BeginBuild();
    void EndBuild();
    bool building() const { return m_buildDepth > 0; }
    struct BuildScope {
        explicit BuildScope(Scene& s) : scene(s) { scene.BeginBuild(); }
        ~BuildScope() { scene.EndBuild(); }
        Scene& scene;
    };

    GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);

    // Deferred to the end of the frame.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    // Now: used when tearing down and by tests.
    void DestroyImmediate(GameObject* object);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    GameObject* Find(std::string_view path) const; // "/Root/Child" or "Root/Child"

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& r : m_roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const auto& r : m_roots)
            for (T* t : r->GetComponentsInChildren<T>(includeInactive))
                out.push_back(t);
        return out;
    }

    // --- systems ---------------------------------------------------------------------
    // The first system that is a T. Components ask for theirs every frame, so each type's
    // answer is remembered (until a system is added) instead of casting through the list.
    template <typename T>
    T* GetSystem() const
    {
        const void* type = SystemTypeKey<T>();
        for (const auto& [key, system] : m_systemLookups)
            if (key == type)
                return static_cast<T*>(system);
        T* found = nullptr;
        for (const auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        if (!m_closingSystems)
            m_systemLookups.emplace_back(type, found);
        return found;
    }
    template <typename T, typename... Args>
    T* AddSystem(Args&&... args)
    {
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = sys.get();
        m_systems.push_back(std::move(sys));
        m_systemLookups.clear();
        return raw;
    }

    // --- the frame -------------------------------------------------------------------
    void Frame(float unscaledDelta, float realDelta);
    void Frame(float delta) { Frame(delta, delta); }
    void SetRenderHook(std::function<void()> hook) { m_renderHook = std::move(hook); }
    void SendApplicationPause(bool paused);
    // Destroys every object now (OnDisable, OnDestroy) and leaves an empty scene.
    void Clear();

    std::size_t ObjectCount() const;
    std::size_t RunningRoutineCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Template;

    struct RoutineEntry;
    struct InvokeEntry {
        Component* owner;
        std::weak_ptr<void> watch;
        std::string name;
        double due;
        float repeatRate; // < 0: once
        bool cancelled = false;
    };

    void ComponentAttached(Component* c);
    void Awaken(Component* c);
    void SetLive(Component* c, bool live);
    void StopOwnedBy(Component* c);
    void RunStarts();
    void RunUpdates(bool late);
    void RunInvokes();
    void RunRoutines(bool endOfFrame);
    bool StepRoutine(RoutineEntry& e, bool endOfFrame);
    void SweepRoutines();
    void FlushDestroys();
    void DestroyNow(GameObject* object);
    void DestroyTrees(const std::vector<GameObject*>& tops);
    GameObject* TemplateArea();

    RoutineId StartRoutine(Component* owner, Routine routine, std::string_view name);
    void StopRoutine(RoutineId id);
    void StopRoutine(Component* owner, std::string_view name);
    void StopRoutines(Component* owner);
    bool RoutineRunning(RoutineId id) const;

    void AddInvoke(Component* owner, const std::string& name, float delay, float repeat);
    void CancelInvokes(Component* owner, const std::string* name);
    bool HasInvoke(const Component* owner, const std::string* name) const;

    unsigned m_serial;
    int m_buildDepth = 0;
    bool m_buildingInert = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::unique_ptr<GameObject> m_templateArea;
    std::vector<Component*> m_pendingAwake;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_updaters;
    std::vector<Component*> m_lateUpdaters;
    bool m_updatersDirty = false;
    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    RoutineId m_nextRoutine = 0;
    bool m_inRoutinePass = false;
    std::vector<InvokeEntry> m_invokes;
    struct PendingDestroy {
        Ref<GameObject> object;
        Component* component; // when only a component goes
        std::weak_ptr<void> componentWatch;
        double due;
    };
    std::vector<PendingDestroy> m_pendingDestroy;
    std::vector<std::unique_ptr<SceneSystem>> m_systems;
    // GetSystem's answers: a key per system type, and the system found for it (or null).
    mutable std::vector<std::pair<const void*, void*>> m_systemLookups;
    bool m_closingSystems = false; // the systems are being destroyed: nothing is remembered
    template <typename T>
    static const void* SystemTypeKey()
    {
        static const char key = 0;
        return &key;
    }
    std::function<void()> m_renderHook;
};

// Engine-style free functions acting on the object's own scene.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
