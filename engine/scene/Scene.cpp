/*
 * Owns a tree of game objects and takes their components through Awake, OnEnable, Start, the
 * per-frame calls and OnDestroy. Objects belong to the root list or to their parent, while the
 * awake, start and update lists hold bare component pointers, so destruction takes a component out
 * of those lists before freeing it. Inside a build, new components queue until the outermost build
 * closes; outside one they awake at once. Routines and delayed calls watch their owner's life and
 * are dropped once that watch has expired. Destroy queues a request, which FlushDestroys carries
 * out near the end of Frame.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
Scene* g_current = nullptr;
unsigned g_nextSerial = 1;
} // namespace

struct Scene::RoutineEntry {
    RoutineId id;
    Component* owner;
    std::weak_ptr<void> watch;
    std::string name;
    Routine root;
    // The root's handle is at the bottom and the innermost child's at the top; only the top one is
    // resumed.
    std::vector<Routine::Handle> stack;
    bool stopped = false;
    bool running = false;
};

Scene::Scene() : m_serial(g_nextSerial++) { g_current = this; }

Scene::~Scene()
{
    // Objects go before the systems, so their OnDisable and OnDestroy hooks can still look systems
    // up.
    Clear();
    m_closingSystems = true;
    m_systemLookups.clear();
    m_systems.clear();
    if (g_current == this)
        g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

GameObject* Template::Prefab() const
{
    Scene* scene = Scene::Current();
    if (!scene)
        return nullptr;
    // The cache is keyed by the scene's serial and not its address, since a later scene could be
    // allocated where an earlier one was. Serials start at 1, so the initial 0 matches no scene.
    if (m_prefabSerial != scene->Serial() || !m_prefab) {
        GameObject* area = scene->TemplateArea();
        // Restored rather than cleared: a factory may ask another template for its Prefab, and the
        // outer build must go on inert afterwards.
        const bool was = scene->m_buildingInert;
        scene->m_buildingInert = true;
        GameObject* root = area->CreateChild(m_name);
        Build(*root);
        scene->m_buildingInert = was;
        m_prefab = root;
        m_prefabSerial = scene->Serial();
    }
    return m_prefab;
}

GameObject* Scene::TemplateArea()
{
    if (!m_templateArea) {
        m_templateArea = std::make_unique<GameObject>(this, "Templates");
        m_templateArea->m_inert = true;
        m_templateArea->m_activeSelf = false;
    }
    return m_templateArea.get();
}

// ---------------------------------------------------------------------------------------
// Building

GameObject* Scene::CreateObject(std::string name, GameObject* parent)
{
    AS_ASSERT(!parent || parent->m_scene == this, "Scene::CreateObject: the parent belongs to another scene");
    auto object = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = object.get();
    raw->m_parent = parent;
    raw->m_inert = m_buildingInert || (parent && parent->m_inert);
    if (parent) {
        if (parent->m_children.capacity() == 0)
            parent->m_children.reserve(3); // the heap's smallest block holds three as well as one
        parent->m_children.push_back(std::move(object));
        parent->transform()->MarkLayoutChanged();
    } else {
        m_roots.push_back(std::move(object));
    }
    raw->transform()->MarkLayoutChanged();
    return raw;
}

void Scene::BeginBuild() { ++m_buildDepth; }

void Scene::EndBuild()
{
    AS_ASSERT(m_buildDepth > 0, "Scene::EndBuild without its BeginBuild");
    if (--m_buildDepth > 0)
        return;
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->BuildClosing();
    // Awake every new component first, then enable the live ones, so that every creation
    // hook (singleton registration, lookups) has run before any OnEnable.
    std::vector<Component*> batch;
    // Swapped out because an Awake may open and close a build of its own, which fills and empties
    // m_pendingAwake while this loop runs.
    batch.swap(m_pendingAwake);
    for (Component* c : batch)
        if (!c->m_destroyed && !c->m_awoken) {
            c->m_awoken = true;
            if (c->m_hasUpdate)
                m_updaters.push_back(c);
            if (c->m_hasLateUpdate)
                m_lateUpdaters.push_back(c);
            c->Awake();
        }
    for (Component* c : batch)
        if (!c->m_destroyed && c->m_awoken && c->m_gameObject && !c->m_gameObject->IsMarkedForDestroy())
            SetLive(c, c->m_enabled && c->m_gameObject->activeInHierarchy());
}

void Scene::ComponentAttached(Component* c)
{
    if (m_buildDepth > 0) {
        m_pendingAwake.push_back(c);
        return;
    }
    Awaken(c);
}

// Does for a single component what EndBuild does for a batch. It joins the update lists before
// Awake, but RunUpdates skips it until its Start has run.
void Scene::Awaken(Component* c)
{
    c->m_awoken = true;
    if (c->m_hasUpdate)
        m_updaters.push_back(c);
    if (c->m_hasLateUpdate)
        m_lateUpdaters.push_back(c);
    c->Awake();
    if (!c->m_destroyed && c->m_gameObject && !c->m_gameObject->IsMarkedForDestroy())
        SetLive(c, c->m_enabled && c->m_gameObject->activeInHierarchy());
}

void Scene::SetLive(Component* c, bool live)
{
    if (c->m_destroyed || c->m_isLive == live)
        return;
    c->m_isLive = live;
    if (live) {
        // Start is owed once per component, however often it is enabled. m_startQueued prevents a
        // second entry when it goes off and on again before RunStarts.
        if (!c->m_started && !c->m_startQueued) {
            c->m_startQueued = true;
            m_pendingStart.push_back(c);
        }
        c->OnEnable();
    } else {
        c->OnDisable();
    }
}

// The scope closes after the return value is taken, so Awake runs once the factory has built the
// whole hierarchy and the root knows its template. Inside an outer build it waits for that one.
GameObject* Scene::Instantiate(const Template& source, GameObject* parent)
{
    BuildScope scope(*this);
    GameObject* root = CreateObject(source.name(), parent);
    root->m_template = &source;
    source.Build(*root);
    return root;
}

GameObject* Scene::Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent)
{
    BuildScope scope(*this);
    GameObject* root = CreateObject(source.name(), parent);
    root->m_template = &source;
    source.Build(*root);
    // Placed while the build is still open, so Awake and OnEnable already see the given world
    // position and rotation.
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    return root;
}

// For "/Root/Child" the leading slash is dropped, "Root" is matched here and "Child" goes to that
// root's own Find. The first unmarked root with the name settles the answer, even if the rest is
// not below it.
GameObject* Scene::Find(std::string_view path) const
{
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : m_roots)
        if (!r->m_markedForDestroy && r->name() == first)
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Destruction

void Scene::Destroy(GameObject* object, float delay)
{
    if (!object || object->IsDestroyed())
        return;
    // An immediate request hides the object from Find at once, though it is freed only in
    // FlushDestroys. A delayed one leaves it unmarked until it falls due.
    if (delay <= 0)
        object->m_markedForDestroy = true;
    m_pendingDestroy.push_back(PendingDestroy{Ref<GameObject>(object), nullptr, {}, Time::preciseTime() + delay});
}

void Scene::Destroy(Component* component)
{
    if (!component || component->m_destroyed)
        return;
    m_pendingDestroy.push_back(PendingDestroy{{}, component, component->LifeWatch(), Time::preciseTime()});
}

void Scene::DestroyImmediate(GameObject* object) { DestroyNow(object); }

void Scene::FlushDestroys()
{
    if (m_pendingDestroy.empty())
        return;
    const double now = Time::preciseTime();
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    // Split before any hook runs: a Destroy called from OnDestroy lands in the new
    // m_pendingDestroy and waits for the next flush, instead of growing the list being walked.
    for (auto& p : m_pendingDestroy)
        (p.due <= now ? due : later).push_back(p);
    m_pendingDestroy = std::move(later);
    for (auto& p : due) {
        if (GameObject* o = p.object.get()) {
            DestroyNow(o);
        } else if (p.component && !p.componentWatch.expired()) {
            Component* c = p.component;
            // Same order as DestroyTrees: disable, OnDestroy if it was ever awake, stop its
            // routines and delayed calls, end its life, unlink it. The erase from the owner comes
            // last because it frees the component.
            SetLive(c, false);
            if (c->m_awoken)
                c->OnDestroy();
            StopOwnedBy(c);
            c->m_destroyed = true;
            c->m_life.End();
            std::erase(m_pendingStart, c);
            std::erase(m_pendingAwake, c);
            std::replace(m_updaters.begin(), m_updaters.end(), c, static_cast<Component*>(nullptr));
            std::replace(m_lateUpdaters.begin(), m_lateUpdaters.end(), c, static_cast<Component*>(nullptr));
            m_updatersDirty = true;
            GameObject* owner = c->m_gameObject;
            std::erase_if(owner->m_components, [c](const auto& u) { return u.get() == c; });
            owner->transform()->MarkLayoutChanged();
        }
    }
}

void Scene::DestroyNow(GameObject* object) { DestroyTrees({object}); }

// Tears down subtrees in phases: components are all disabled before the first OnDestroy, and the
// objects are freed after both rounds of hooks, so a hook can still reach its neighbours. No top
// may lie below another, since freeing the outer would free the inner.
void Scene::DestroyTrees(const std::vector<GameObject*>& tops)
{
    // Collect the subtrees, parents before children.
    std::vector<GameObject*> objects;
    for (GameObject* top : tops)
        if (top && !top->IsDestroyed())
            objects.push_back(top);
    if (objects.empty())
        return;
    const std::size_t topCount = objects.size();
    // The list grows while it is walked, hence the index. With top A holding B and C, and D under
    // B, it becomes A, B, C, D, with the tops as the first topCount entries.
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (auto& c : objects[i]->m_children)
            objects.push_back(c.get());
    for (GameObject* o : objects)
        o->m_markedForDestroy = true;
    for (GameObject* o : objects)
        for (auto& c : o->m_components)
            SetLive(c.get(), false);
    for (GameObject* o : objects)
        for (auto& c : o->m_components)
            if (c->m_awoken && !c->m_destroyed)
                c->OnDestroy();
    bool anyComponent = false;
    for (GameObject* o : objects) {
        for (auto& c : o->m_components) {
            Component* raw = c.get();
            StopOwnedBy(raw);
            raw->m_destroyed = true;
            raw->m_life.End();
            anyComponent = true;
        }
        o->m_life.End();
    }
    if (anyComponent) {
        // One pass over each list for all the subtrees, so tearing down a big scene stays linear.
        auto gone = [](Component* c) { return c && c->m_destroyed; };
        std::erase_if(m_pendingStart, gone);
        std::erase_if(m_pendingAwake, gone);
        // Slots are emptied, not removed, because DestroyImmediate may be called from an Update
        // while RunUpdates is walking the list by index. Frame closes the gaps later.
        std::replace_if(m_updaters.begin(), m_updaters.end(), gone, nullptr);
        std::replace_if(m_lateUpdaters.begin(), m_lateUpdaters.end(), gone, nullptr);
        m_updatersDirty = true;
    }
    for (std::size_t i = 0; i < topCount; ++i) {
        GameObject* top = objects[i];
        // Read before the erase below deletes `top`.
        GameObject* parent = top->m_parent;
        auto& from = parent ? parent->m_children : m_roots;
        auto it = std::find_if(from.begin(), from.end(), [top](const auto& p) { return p.get() == top; });
        if (it != from.end())
            from.erase(it); // `top` is gone from here on
        if (parent)
            parent->transform()->MarkLayoutChanged();
    }
}

void Scene::Clear()
{
    for (auto& r : m_routines)
        r->stopped = true;
    m_routines.clear();
    m_invokes.clear();
    while (!m_roots.empty()) { // OnDestroy may create objects; loop until none is left
        std::vector<GameObject*> roots;
        for (auto& r : m_roots)
            roots.push_back(r.get());
        DestroyTrees(roots);
    }
    if (m_templateArea) {
        m_templateArea.reset();
    }
    m_pendingDestroy.clear();
    m_pendingStart.clear();
    m_pendingAwake.clear();
    m_updaters.clear();
    m_lateUpdaters.clear();
}

void Scene::StopOwnedBy(Component* c)
{
    StopRoutines(c);
    CancelInvokes(c, nullptr);
}

// ---------------------------------------------------------------------------------------
// Routines

RoutineId Scene::StartRoutine(Component* owner, Routine routine, std::string_view name)
{
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++m_nextRoutine;
    entry->owner = owner;
    entry->watch = owner->LifeWatch();
    entry->name = std::string(name);
    entry->stack.push_back(routine.handle());
    entry->root = std::move(routine);
    // The entry lives on the heap, so this reference survives when the first step starts further
    // routines and m_routines reallocates.
    RoutineEntry& e = *entry;
    m_routines.push_back(std::move(entry));
    const RoutineId id = e.id;
    // Runs at once up to its first wait. The id is answered even when the routine ended in
    // that step: ids are never reused, so RoutineRunning(id) then simply answers false.
    StepRoutine(e, false);
    return id;
}

bool Scene::StepRoutine(RoutineEntry& e, bool endOfFrame)
{
    if (e.stopped || e.stack.empty())
        return false;
    {
        auto& p = e.stack.back().promise();
        const int frame = Time::frameCount();
        bool ready = false;
        switch (p.waitKind) {
        case Routine::WaitKind::None: ready = true; break;
        // The frame test makes even a zero wait last until a later frame. The 1e-7 tolerance
        // absorbs rounding: a target of 1.5 counts as reached at 1.49999995.
        case Routine::WaitKind::GameTime:
            ready = !endOfFrame && frame > p.suspendFrame && Time::preciseTime() >= p.waitTarget - 1e-7;
            break;
        case Routine::WaitKind::RealTime:
            ready = !endOfFrame && frame > p.suspendFrame && Time::preciseRealtime() >= p.waitTarget - 1e-7;
            break;
        case Routine::WaitKind::Until:
            ready = !endOfFrame && frame > p.suspendFrame && (!p.condition || (*p.condition)());
            break;
        case Routine::WaitKind::NextFrame: ready = !endOfFrame && frame > p.suspendFrame; break;
        // RunRoutines raises s_pass at its start, twice a frame. With suspendPass at 8, the wait
        // is not over in end-of-frame pass 8 nor in normal pass 9, but it is in pass 10.
        case Routine::WaitKind::EndOfFrame: ready = endOfFrame && p.suspendPass < Routine::s_pass; break;
        case Routine::WaitKind::Child: ready = false; break;
        }
        // Tested again because the condition just called may have stopped this very routine.
        if (!ready || e.stopped)
            return false;
    }
    // While this is set, a routine that stops itself is only marked; SweepRoutines will not free
    // the coroutine that is still executing.
    e.running = true;
    while (!e.stopped && !e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        h.promise().waitKind = Routine::WaitKind::None;
        h.resume();
        if (e.stopped)
            break;
        // With root, A and B on the stack and B finished, B is popped, A lets go of it, and the
        // loop resumes A in the same step. Popping first leaves no handle to B behind.
        if (h.done()) {
            e.stack.pop_back();
            if (e.stack.empty())
                break;
            auto& parent = e.stack.back().promise();
            parent.childRoutine.reset();
            parent.child = {};
            continue; // the parent goes on at once
        }
        if (h.promise().waitKind == Routine::WaitKind::Child) {
            e.stack.push_back(h.promise().child);
            continue; // the child runs at once up to its first wait
        }
        break;
    }
    e.running = false;
    if (e.stack.empty())
        e.stopped = true;
    return true;
}

void Scene::RunRoutines(bool endOfFrame)
{
    ++Routine::s_pass;
    // Routines stopped during the pass are only marked; the list shrinks after the pass, so
    // no entry is skipped.
    m_inRoutinePass = true;
    // The size is read anew each round, so routines started during the pass are visited too; the
    // frame and pass tests keep their new waits from ending in it.
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        RoutineEntry& e = *m_routines[i];
        if (e.stopped || e.watch.expired())
            continue;
        StepRoutine(e, endOfFrame);
    }
    m_inRoutinePass = false;
    SweepRoutines();
}

void Scene::SweepRoutines()
{
    // Erasing an entry destroys its routine, so running ones are kept, and during a pass nothing
    // is erased because RunRoutines walks by index.
    if (!m_inRoutinePass)
        std::erase_if(m_routines, [](const auto& e) { return (e->stopped || e->watch.expired()) && !e->running; });
}

void Scene::StopRoutine(RoutineId id)
{
    for (auto& e : m_routines)
        if (e->id == id)
            e->stopped = true;
    SweepRoutines();
}

void Scene::StopRoutine(Component* owner, std::string_view name)
{
    for (auto& e : m_routines)
        if (e->owner == owner && e->name == name)
            e->stopped = true;
    SweepRoutines();
}

void Scene::StopRoutines(Component* owner)
{
    bool any = false;
    for (auto& e : m_routines)
        if (e->owner == owner) {
            e->stopped = true;
            any = true;
        }
    if (any)
        SweepRoutines();
}

bool Scene::RoutineRunning(RoutineId id) const
{
    for (const auto& e : m_routines)
        if (e->id == id)
            return !e->stopped && !e->watch.expired();
    return false;
}

std::size_t Scene::RunningRoutineCount() const
{
    std::size_t n = 0;
    for (const auto& e : m_routines)
        n += !e->stopped && !e->watch.expired();
    return n;
}

// ---------------------------------------------------------------------------------------
// Delayed calls

void Scene::AddInvoke(Component* owner, const std::string& name, float delay, float repeat)
{
    m_invokes.push_back(
        InvokeEntry{owner, owner->LifeWatch(), name, Time::preciseTime() + std::max(0.0f, delay), repeat});
}

void Scene::CancelInvokes(Component* owner, const std::string* name)
{
    for (auto& i : m_invokes)
        if (i.owner == owner && (!name || i.name == *name))
            i.cancelled = true;
}

bool Scene::HasInvoke(const Component* owner, const std::string* name) const
{
    for (const auto& i : m_invokes)
        if (!i.cancelled && i.owner == owner && !i.watch.expired() && (!name || i.name == *name))
            return true;
    return false;
}

void Scene::RunInvokes()
{
    const double now = Time::preciseTime();
    // Fixed up front: calls added by the methods lie beyond count and wait for a later frame.
    // Entries are reached by index because such an addition can move the list.
    const std::size_t count = m_invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_invokes[i].cancelled || m_invokes[i].watch.expired() || m_invokes[i].due > now + 1e-7)
            continue;
        Component* owner = m_invokes[i].owner;
        const std::string name = m_invokes[i].name;
        // Settled before the call, so the method already sees a one-shot as gone. A repeating call
        // advances by its own rate: due at 2.0 with rate 0.5 and run at 2.7, it becomes 2.5 and
        // runs again next frame, once per frame until caught up. A rate of 0 is raised to 0.0001.
        if (m_invokes[i].repeatRate < 0)
            m_invokes[i].cancelled = true;
        else
            m_invokes[i].due += std::max(m_invokes[i].repeatRate, 1e-4f);
        for (auto& [n, method] : owner->m_invocables)
            if (n == name) {
                auto call = method; // the method may re-register
                call();
                break;
            }
    }
    std::erase_if(m_invokes, [](const InvokeEntry& i) { return i.cancelled || i.watch.expired(); });
}

// ---------------------------------------------------------------------------------------
// The frame

void Scene::RunStarts()
{
    // A Start may enable further components, which start in the same frame through another round.
    // The limit ends a chain where each Start creates the next: 16 run now and the seventeenth
    // waits for the next frame.
    for (int round = 0; round < 16 && !m_pendingStart.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(m_pendingStart);
        for (Component* c : batch) {
            if (c->m_destroyed)
                continue;
            c->m_startQueued = false;
            if (c->m_isLive && !c->m_started) {
                c->m_started = true;
                c->Start();
            }
        }
    }
}

void Scene::RunUpdates(bool late)
{
    auto& list = late ? m_lateUpdaters : m_updaters;
    // Components that awake during the pass are appended past count; having had no Start yet, they
    // would be skipped anyway.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->m_isLive && c->m_started) {
            if (late)
                c->LateUpdate();
            else
                c->Update();
        }
    }
}

void Scene::Frame(float unscaledDelta, float realDelta)
{
    g_current = this;
    Time::BeginFrame(unscaledDelta, realDelta);
    for (std::size_t i = 0; i < m_systems.size(); ++i) // a system may be added during the pass
        m_systems[i]->PreUpdate();
    RunStarts();
    RunUpdates(false);
    RunInvokes();
    RunRoutines(false);
    for (std::size_t i = 0; i < m_systems.size(); ++i) // a system may be added during the pass
        m_systems[i]->PostUpdate();
    RunUpdates(true);
    for (std::size_t i = 0; i < m_systems.size(); ++i) // a system may be added during the pass
        m_systems[i]->LateUpdate();
    if (m_renderHook)
        m_renderHook();
    RunRoutines(true);
    for (std::size_t i = 0; i < m_systems.size(); ++i) // a system may be added during the pass
        m_systems[i]->EndFrame();
    // Comes after the other steps, so objects passed to Destroy during the frame stay in memory
    // for the systems, the render hook and the end-of-frame routines.
    FlushDestroys();
    if (m_updatersDirty) {
        std::erase(m_updaters, nullptr);
        std::erase(m_lateUpdaters, nullptr);
        m_updatersDirty = false;
    }
}

void Scene::SendApplicationPause(bool paused)
{
    std::vector<Component*> all;
    for (const auto& r : m_roots)
        for (Component* c : r->GetComponentsInChildren<Component>(false))
            all.push_back(c);
    for (Component* c : all)
        if (!c->m_destroyed && c->m_isLive)
            c->OnApplicationPause(paused);
}

std::size_t Scene::ObjectCount() const
{
    std::size_t n = 0;
    std::vector<const GameObject*> stack;
    for (const auto& r : m_roots)
        stack.push_back(r.get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : o->children())
            stack.push_back(c.get());
    }
    return n;
}

void Destroy(GameObject* object, float delay)
{
    if (object && object->scene())
        object->scene()->Destroy(object, delay);
}

void Destroy(Component* component)
{
    if (component && component->scene())
        component->scene()->Destroy(component);
}

GameObject* Instantiate(const Template& source, GameObject* parent)
{
    // The parent's scene wins over the current one, as CreateObject requires parent and child to
    // share a scene.
    Scene* s = parent ? parent->scene() : Scene::Current();
    return s ? s->Instantiate(source, parent) : nullptr;
}
