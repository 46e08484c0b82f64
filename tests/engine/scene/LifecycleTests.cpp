/*
 * Checks the order in which a scene calls component hooks and what becomes of objects as they are
 * built, switched off, destroyed, copied from templates or moved. Probe components append each
 * hook call to one global list, and the tests compare that list with an exact sequence, clearing
 * it between steps. Scene::Frame drives the per-frame hooks and carries out pending destruction at
 * its end. The last tests turn to transforms and compare world placements with values worked out
 * from the local ones.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace {
// Shared by every Probe in the process, so the order of calls across objects can be read from it.
// The fixture clears it before each test.
std::vector<std::string> g_calls;

// Records every hook as its id, a dot and the hook's name, so "a.Start" means Start on the probe
// built with "a". It overrides all the hooks, so a call that should not happen shows up as an
// extra entry.
class Probe : public Component {
public:
    explicit Probe(std::string id) : m_id(std::move(id)) {}
    void Awake() override { g_calls.push_back(m_id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(m_id + ".OnEnable"); }
    void Start() override { g_calls.push_back(m_id + ".Start"); }
    void Update() override { g_calls.push_back(m_id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(m_id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(m_id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_id + ".OnDestroy"); }
    std::string m_id;
};

// Has no per-frame hooks at all.
class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        Time::Reset();
    }
    Scene scene;
};
} // namespace

TEST_F(LifecycleTest, CreationHooksRunForInactiveObjectsAndStartPrecedesFirstUpdate)
{
    {
        // Holds back the hooks of everything created while it is alive. The inner braces end its
        // life, and only then do the hooks run, for the whole group together.
        Scene::BuildScope build(scene);
        GameObject* a = scene.CreateObject("A");
        a->AddComponent<Probe>("a");
        GameObject* b = a->CreateChild("B");
        b->SetActive(false);
        b->AddComponent<Probe>("b");
        EXPECT_TRUE(g_calls.empty()) << "hooks wait for the build to close";
    }
    // Every Awake (the inactive one too) before any OnEnable; nothing for the inactive one after.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable"}));

    g_calls.clear();
    // Start runs in the first frame and not when the object is created. The inactive b gets no
    // per-frame hooks.
    scene.Frame(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));

    g_calls.clear();
    // Find reaches the inactive child by its path. Awake has already run and is not repeated;
    // OnEnable comes at once, inside SetActive.
    scene.Find("A/B")->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.OnEnable"}));
    g_calls.clear();
    scene.Frame(1 / 60.f);
    // The work goes hook by hook, not object by object: the late Start first, then every Update,
    // then every LateUpdate. So b has started before even a is updated.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    struct Spawner : Component {
        void Update() override
        {
            // The flag limits this to one probe. Without it, the second frame would add another
            // and its Awake would appear in the list.
            if (!spawned) {
                spawned = true;
                gameObject()->AddComponent<Probe>("late");
            }
        }
        bool spawned = false;
    };
    scene.CreateObject("S")->AddComponent<Spawner>();
    scene.Frame(1 / 60.f);
    // The new probe is awake and enabled within the frame that added it, but it gets no LateUpdate
    // there, since its Start is yet to come.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_calls.clear();
    scene.Frame(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsGoNull)
{
    GameObject* a = scene.CreateObject("A");
    Probe* p = a->AddComponent<Probe>("a");
    GameObject* child = a->CreateChild("Child");
    Ref<GameObject> refA(a);
    Ref<GameObject> refChild(child);
    Ref<Probe> refP(p);
    // Runs one frame first, so that Start is over and the list compared at the end holds only the
    // calls of the frame that destroys.
    scene.Frame(1 / 60.f);
    g_calls.clear();

    struct Killer : Component {
        void Update() override
        {
            ::Destroy(target.get());
            // Read right after the Destroy call, in the same Update, to show that the reference
            // still holds at that moment.
            stillThere = static_cast<bool>(target);
        }
        Ref<GameObject> target;
        bool stillThere = false;
    };
    auto* killer = scene.CreateObject("K")->AddComponent<Killer>();
    killer->target = refA;
    scene.Frame(1 / 60.f);
    EXPECT_TRUE(killer->stillThere) << "the object lives until the end of the frame";
    // Destroying the object takes its child and its component with it, and all three references
    // turn null. The raw pointers a, child and p are not cleared, so they must not be used from
    // here on.
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refP);
    EXPECT_EQ(scene.Find("A"), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingChildrenLeavesTheirParentAndTheOthers)
{
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* first = parent->CreateChild("First");
    parent->CreateChild("Second");
    GameObject* third = parent->CreateChild("Third");
    scene.Frame(1 / 60.f);
    ::Destroy(first);
    ::Destroy(third);
    // Both removals fall in one frame, so the list of children shrinks twice while Second moves
    // from index 1 to index 0.
    scene.Frame(1 / 60.f);
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->children().front()->name(), "Second");
    EXPECT_EQ(scene.Find("Parent/Second"), parent->children().front().get());
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesAndDelayedCalls)
{
    struct Worker : Component {
        Worker()
        {
            // Ties the name to a function, since InvokeRepeating and IsInvoking refer to the call
            // by its name alone. Doing it in the constructor makes the name known before anyone
            // can use it.
            RegisterInvocable("Tick", [this] { ++ticks; });
        }
        Routine Loop()
        {
            // The loop has no end of its own. It gives control back at each co_await, and it goes
            // on only when the scene resumes it.
            while (true) {
                ++loops;
                co_await NextFrame{};
            }
        }
        int loops = 0;
        int ticks = 0;
    };
    GameObject* o = scene.CreateObject("W");
    auto* w = o->AddComponent<Worker>();
    w->StartCoroutine(w->Loop());
    w->InvokeRepeating("Tick", 0.0f, 0.0f);
    scene.Frame(1 / 60.f);
    // Two passes after a single frame: the first one does not wait for a frame, and the frame then
    // resumes the loop once. The number of ticks is left open, and at least one is enough.
    EXPECT_EQ(w->loops, 2);
    EXPECT_GE(w->ticks, 1);
    o->SetActive(false);
    EXPECT_FALSE(w->IsInvoking("Tick"));
    o->SetActive(true);
    // Read after the object is active again, so the next frame shows that switching it back on
    // does not revive the routine or the repeated call. They have to be started anew.
    const int loops = w->loops, ticks = w->ticks;
    scene.Frame(1 / 60.f);
    EXPECT_EQ(w->loops, loops);
    EXPECT_EQ(w->ticks, ticks);
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksAreNotVisited)
{
    // Looks at the detection alone: the answer depends on the class, so no component has to be
    // created.
    EXPECT_FALSE(detail::OverridesUpdate<Quiet>());
    EXPECT_TRUE(detail::OverridesUpdate<Probe>());
    EXPECT_TRUE(detail::OverridesLateUpdate<Probe>());
}

TEST_F(LifecycleTest, TemplatesStayInertAndInstancesKeepTheirIdentity)
{
    // The function describes how to build the object and is applied to whatever root it is given.
    // The checks on the prefab confirm that its position, component and child are all in place.
    Template bag("Bag", [](GameObject& root) {
        root.transform()->SetLocalPosition({1, 2, 3});
        root.AddComponent<Probe>("bag");
        root.CreateChild("XrayModel");
    });
    GameObject* prefab = bag.Prefab();
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(prefab->IsInert());
    EXPECT_EQ(prefab->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NE(prefab->Find("XrayModel"), nullptr);
    EXPECT_TRUE(g_calls.empty()) << "no hook runs on a template's own copy";

    // Unlike the prefab, the copy is live: its Awake and OnEnable have run by the time Instantiate
    // returns, and it remembers the template it came from.
    GameObject* copy = scene.Instantiate(bag);
    EXPECT_EQ(copy->templateOf(), &bag);
    EXPECT_FALSE(copy->IsInert());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"bag.Awake", "bag.OnEnable"}));
    scene.Frame(1 / 60.f);
    EXPECT_EQ(g_calls.back(), "bag.LateUpdate");
    EXPECT_EQ(scene.roots().size(), 1u) << "the template copy is not part of the running scene";
}

TEST_F(LifecycleTest, FindByPathAndWorldTransforms)
{
    GameObject* root = scene.CreateObject("Canvas");
    GameObject* safe = root->CreateChild("SafeArea");
    GameObject* bar = safe->CreateChild("StarProgressBar");
    bar->SetActive(false);
    EXPECT_EQ(root->Find("SafeArea/StarProgressBar"), bar) << "inactive children are found";
    EXPECT_EQ(root->Find("SafeArea/Missing"), nullptr);

    root->transform()->SetLocalPosition({10, 0, 0});
    root->transform()->SetLocalEulerAngles({0, 90, 0});
    safe->transform()->SetLocalPosition({0, 0, 1});
    // The quarter turn about Y carries the local offset (0, 0, 1) to (1, 0, 0), and adding the
    // parent's (10, 0, 0) gives x = 11 and z = 0.
    const glm::vec3 p = safe->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    const glm::vec3 f = root->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-4) << "+Z forward turned 90 degrees about +Y points to +X";
    // Angles do not survive the way through a quaternion in every case, as several triples
    // describe one rotation. Here the same triple must come back, with 200 not turned into -160.
    const glm::vec3 e = Math::EulerAngles(Math::Euler({30, 200, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

// World placements are cached: whatever moves (the object, any ancestor, a new parent), what is
// read next must equal the placement composed from the local values up the chain.
TEST_F(LifecycleTest, WorldPlacementFollowsEveryMoveUpTheChain)
{
    GameObject* a = scene.CreateObject("A");
    GameObject* b = a->CreateChild("B");
    GameObject* c = b->CreateChild("C");
    GameObject* d = scene.CreateObject("D");
    const auto composed = [](const GameObject* o) {
        glm::mat4 m(1.0f);
        glm::quat q(1, 0, 0, 0);
        glm::vec3 s(1.0f);
        // Walks from the object up to its root and multiplies each parent on the left, so a point
        // passes through the object's own placement first and the root's last. Only local values
        // are read, which keeps the result independent of any cached world value.
        for (const GameObject* p = o; p; p = p->parent()) {
            const Transform& t = *p->transform();
            m = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                glm::scale(glm::mat4(1.0f), t.localScale()) * m;
            q = t.localRotation() * q;
            s = t.localScale() * s;
        }
        return std::tuple{m, q, s};
    };
    // Reading c's world values here also fills any cache, so each later move has to invalidate
    // what the previous check left behind. Calling it after every step is therefore part of the
    // test.
    const auto expectComposed = [&](const char* after) {
        const auto [m, q, s] = composed(c);
        const Transform& t = *c->transform();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(t.localToWorldMatrix()[i][j], m[i][j], 1e-4f) << after;
        // The dot product of two unit quaternions is 1 when they are equal. It would be -1 for the
        // same rotation with the opposite sign, so the sign must match as well.
        EXPECT_NEAR(glm::dot(t.rotation(), q), 1.0f, 1e-5f) << after;
        EXPECT_NEAR(glm::length(t.lossyScale() - s), 0.0f, 1e-5f) << after;
    };
    c->transform()->SetLocalPosition({1, 2, 3});
    expectComposed("own move");
    a->transform()->SetLocalEulerAngles({0, 90, 0});
    expectComposed("grandparent turned");
    b->transform()->SetLocalScale({2, 1, 0.5f});
    expectComposed("parent scaled");
    a->transform()->Translate({5, 0, 0}, true);
    expectComposed("grandparent moved");
    d->transform()->SetLocalPosition({-4, 0, 0});
    c->SetParent(d, false);
    expectComposed("new parent");
    // With c now under d, the old chain must have no hold on it. If b still counted as an
    // ancestor, this large move would show in the matrix.
    b->transform()->SetLocalPosition({100, 0, 0});
    expectComposed("old parent moved");
    d->transform()->SetRotation(Math::Euler({10, 20, 30}));
    expectComposed("new parent turned");
}
