/*
 * Drives a whole scene, or its physics system alone, and checks where bodies end up and which
 * trigger events are counted. Run advances the fixture's scene in frames of 1/60 s while physics
 * steps are 1/50 s, so positions are compared with a tolerance; tests that need exactly one step
 * call Simulate instead. Mover shifts objects by transform, and Counter and DestroyOnEnter receive
 * the trigger callbacks. Time is global, so the fixture resets it before a test and puts the scale
 * back after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class PhysicsSimulationTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::SetTimeScale(1.0f); }
    void Run(float seconds)
    {
        // Rounds to the nearest whole frame: 0.5 s is 30 frames, where truncating could give 29 if
        // the float quotient lands just under 30.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            scene.Frame(kFrame);
    }
    // Builds a collider without a Rigidbody, so it does not fall. With the default size its top
    // face is 0.5 above its position, and a unit box resting on it has its centre 1 above that
    // position.
    GameObject* Ground(glm::vec3 position = {0, 0, 0}, glm::vec3 size = {10, 1, 10})
    {
        GameObject* g = scene.CreateObject("Belt");
        g->transform()->SetPosition(position);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }
    Scene scene;
};

// Moves its object by transform, as the belts move what they carry.
class Mover : public Component {
public:
    glm::vec3 velocity{0.0f};
    // The shift is scaled by Time::deltaTime, so a velocity of 2 covers 2 units per second of game
    // time whatever the frame length.
    void Update() override { transform()->Translate(velocity * Time::deltaTime(), true); }
};

struct Counter : public Component, public ITriggerHandler {
    int enter = 0, stay = 0, exit = 0;
    std::vector<std::string> others;
    void OnTriggerEnter(Collider* other) override
    {
        ++enter;
        others.push_back(other->gameObject()->name());
    }
    void OnTriggerStay(Collider*) override { ++stay; }
    void OnTriggerExit(Collider*) override { ++exit; }
};

struct DestroyOnEnter : public Component, public ITriggerHandler {
    void OnTriggerEnter(Collider* other) override { Destroy(other->gameObject()); }
};
} // namespace

TEST_F(PhysicsSimulationTest, BodiesFallAndComeToRestOnABox)
{
    Ground(); // top face at y = 0.5
    struct Case {
        const char* name;
        bool sphere;
        glm::vec3 start;
        glm::vec3 euler;
    };
    // All four come to rest at y = 1: the top face at 0.5 plus 0.5 for half a unit box or the
    // ball's radius. The starts are spread in x and z so that the bodies do not land on each
    // other.
    const Case cases[] = {{"Suitcase", false, {-2, 5, 0}, {0, 0, 0}},
                          {"Ball", true, {2, 3, 1}, {0, 0, 0}},
                          {"Turned", false, {0, 4, -2}, {0, 30, 0}},
                          {"Tipped", false, {0, 3, 2.5f}, {35, 10, 20}}};
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        GameObject* o = scene.CreateObject(c.name);
        o->transform()->SetPosition(c.start);
        o->transform()->SetEulerAngles(c.euler);
        if (c.sphere)
            o->AddComponent<SphereCollider>()->SetRadius(0.5f);
        else
            o->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        bodies.push_back(o->AddComponent<Rigidbody>());
    }

    Run(0.5f);
    // Free fall for 0.5 s: 5 - g t^2 / 2 (explicit steps land within a few centimetres).
    EXPECT_NEAR(bodies[0]->position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.06f);
    EXPECT_LT(bodies[0]->velocity().y, -4.5f);

    Run(3.0f);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->position().y, 1.0f, 0.01f) << cases[i].name << " rests on the top face";
        EXPECT_NEAR(glm::length(bodies[i]->velocity()), 0.0f, 0.25f) << cases[i].name;
        if (cases[i].euler == glm::vec3(0.0f)) {
            EXPECT_NEAR(bodies[i]->position().x, cases[i].start.x, 1e-3f) << cases[i].name << " does not drift";
        }
        if (!cases[i].sphere) {
            // Lands on a face: one of its axes stands upright.
            const Transform* t = bodies[i]->transform();
            // An axis that stands upright has a y of 1 or -1, and any of the six faces may be the
            // lower one, hence the largest absolute value of the three. 0.999 allows a lean of
            // about 2.6 degrees.
            const float upright = std::max({std::fabs(t->right().y), std::fabs(t->up().y), std::fabs(t->forward().y)});
            EXPECT_GT(upright, 0.999f) << cases[i].name;
        }
    }
    const float y = bodies[0]->position().y;
    Run(2.0f);
    EXPECT_NEAR(bodies[0]->position().y, y, 0.005f) << "resting is stable";
}

TEST_F(PhysicsSimulationTest, AMovingSurfaceCarriesWhatRestsOnItAndTimeScaleDrivesTheSteps)
{
    GameObject* belt = Ground();
    GameObject* bag = scene.CreateObject("Bag");
    bag->transform()->SetPosition({0, 1.0f, 0});
    bag->AddComponent<BoxCollider>();
    Rigidbody* body = bag->AddComponent<Rigidbody>();
    Run(0.5f);

    belt->AddComponent<Mover>()->velocity = {1, 0, 0};
    // The belt covers 2 units in this time; the bag may lag by up to 0.5 while friction brings it
    // up to speed.
    Run(2.0f);
    EXPECT_GT(bag->transform()->position().x, 1.5f) << "friction picks up the belt's speed";
    EXPECT_NEAR(body->velocity().x, 1.0f, 0.2f);
    EXPECT_NEAR(bag->transform()->position().y, 1.0f, 0.02f);

    // Time scale 0 stops the simulation; a big one runs more steps per frame.
    PhysicsSystem* physics = scene.GetSystem<PhysicsSystem>();
    const int steps = physics->stepCount();
    Time::SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_EQ(physics->stepCount(), steps);
    Time::SetTimeScale(100.0f);
    // One frame is now 1.667 s of game time, which holds 83.33 steps of 0.02 s, so 83 whole steps
    // run. The count relies on next to nothing being left over from before: the 2.5 s already
    // simulated are 125 whole steps, and the stopped second added none.
    scene.Frame(kFrame);
    EXPECT_EQ(physics->stepCount(), steps + 83) << "100 / 60 s of game time in 1/50 s steps";
}

TEST_F(PhysicsSimulationTest, ImpulseTorqueAndConstraints)
{
    GameObject* o = scene.CreateObject("Thrown");
    o->AddComponent<BoxCollider>();
    Rigidbody* body = o->AddComponent<Rigidbody>();
    // Applied to a mass of 1, the impulse becomes a velocity of the same numbers at the next step;
    // gravity then takes 9.81 * 0.02 = 0.1962 off the 15.
    body->AddForce({5, 15, 2}, ForceMode::Impulse);
    body->AddTorque({120, 120, 120}, ForceMode::Impulse);
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f)) << "forces act at the next step";

    scene.GetSystem<PhysicsSystem>()->Simulate(0.02f);
    EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 15.0f - 9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 7.0f, 1e-3f) << "spin is capped";

    // The body enters this step with 5 along x and a spin of 7; the step clears both, rather than
    // only blocking later changes.
    body->SetConstraints(FreezePositionX | FreezeRotation);
    body->AddForce({0, 0, 0}, ForceMode::Impulse);
    scene.GetSystem<PhysicsSystem>()->Simulate(0.02f);
    EXPECT_EQ(body->velocity().x, 0.0f);
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));

    // Read just before the call, so the single line found below is the one SetMass(0) wrote; a
    // mass of 0 is refused and the mass stays 1.
    std::size_t cursor = Log::TotalWritten();
    body->SetMass(0.0f);
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_EQ(Log::TakeSince(cursor).size(), 1u);
}

// A bag without a rigid body, carried by transform, passes through a static trigger: one
// enter and one exit on each side, stays in between, and the static collider that overlaps
// the trigger from the start never fires.
TEST_F(PhysicsSimulationTest, TriggersFireOnceForATransformMovedCollider)
{
    GameObject* stop = scene.CreateObject("StopTrigger");
    stop->transform()->SetPosition({5, 0, 0});
    // The unit box spans x 4.5 to 5.5. At 2 units per second the ball of radius 0.25 touches it
    // with its centre at 4.25, after 2.125 s, and leaves it at 5.75.
    stop->AddComponent<BoxCollider>()->SetIsTrigger(true);
    Counter* stopEvents = stop->AddComponent<Counter>();

    GameObject* table = scene.CreateObject("Table"); // static, overlapping the trigger
    table->transform()->SetPosition({5, -0.6f, 0});
    table->AddComponent<BoxCollider>();

    GameObject* bag = scene.CreateObject("Bag");
    bag->AddComponent<SphereCollider>()->SetRadius(0.25f);
    Counter* bagEvents = bag->AddComponent<Counter>();
    bag->AddComponent<Mover>()->velocity = {2, 0, 0};

    Run(2.5f); // the bag's centre reaches the trigger's
    EXPECT_EQ(stopEvents->enter, 1);
    EXPECT_EQ(stopEvents->exit, 0);
    EXPECT_EQ(stopEvents->others, (std::vector<std::string>{"Bag"}));
    EXPECT_EQ(bagEvents->enter, 1);

    // The belt stops with the bag inside: stays go on, no new enter.
    bag->GetComponent<Mover>()->velocity = glm::vec3(0.0f);
    const int stays = stopEvents->stay;
    Run(0.5f);
    EXPECT_GT(stopEvents->stay, stays);
    EXPECT_EQ(stopEvents->enter, 1);

    bag->GetComponent<Mover>()->velocity = {2, 0, 0};
    Run(3.0f);
    EXPECT_EQ(stopEvents->enter, 1);
    EXPECT_EQ(stopEvents->exit, 1);
    EXPECT_EQ(bagEvents->exit, 1);
    EXPECT_EQ(bagEvents->stay, stopEvents->stay);
}

TEST_F(PhysicsSimulationTest, AHandlerMayDestroyWhatEntered)
{
    GameObject* sink = scene.CreateObject("DestroyTrigger");
    sink->transform()->SetPosition({0, -5, 0});
    sink->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    sink->GetComponent<BoxCollider>()->SetIsTrigger(true);
    sink->AddComponent<DestroyOnEnter>();
    // Shares the object with DestroyOnEnter: the counter still gets its enter although the other
    // handler destroys the bag on the same event.
    Counter* events = sink->AddComponent<Counter>();

    GameObject* bag = scene.CreateObject("Bag");
    bag->AddComponent<BoxCollider>();
    bag->AddComponent<Rigidbody>();
    Ref<GameObject> watch(bag);
    // The bag touches the trigger after falling 4 units, at about 0.9 s. Left alive it would be
    // below the trigger by 1.5 s, and an exit would have been counted.
    Run(1.5f);
    EXPECT_FALSE(watch) << "destroyed by the trigger it fell into";
    EXPECT_EQ(events->enter, 1);
    EXPECT_EQ(events->exit, 0) << "a collider that goes away leaves without an exit";
    Run(0.5f);
    EXPECT_EQ(events->enter, 1);
}

// The physics step keeps what it made of each collider between steps: every change made
// between two steps, however far up the hierarchy or however small, is seen by the next one.
TEST_F(PhysicsSimulationTest, EveryChangeBetweenStepsIsSeenByTheNextStep)
{
    struct Case {
        const char* name;
        void (*apply)(GameObject& grand, GameObject& parent, BoxCollider& box, GameObject& carrier);
    };
    const Case cases[] = {
        {"grandparent moved onto the trigger",
         [](GameObject& grand, GameObject&, BoxCollider&, GameObject&) {
             // Puts Other, two levels down, at (0, 2.5, 0), inside the trigger, which spans x -0.5
             // to 0.5 and y -3 to 3.
             grand.transform()->SetPosition({-5, 0, 0});
         }},
        {"grown to reach the trigger",
         [](GameObject&, GameObject&, BoxCollider& box, GameObject&) {
             box.SetSize({12, 1, 1});
         }},
        {"centre moved onto the trigger",
         [](GameObject&, GameObject&, BoxCollider& box, GameObject&) {
             box.SetCenter({-5, 0, 0});
         }},
        {"parent moved under another object",
         [](GameObject&, GameObject& parent, BoxCollider&, GameObject& carrier) { parent.SetParent(&carrier, false); }},
        // Against a body that does not move: the pair counts without a move.
        {"made a trigger where it overlaps a body",
         [](GameObject&, GameObject&, BoxCollider& box, GameObject&) { box.SetIsTrigger(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene local;
        GameObject* trigger = local.CreateObject("Trigger");
        trigger->AddComponent<BoxCollider>()->SetSize({1, 6, 1});
        trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
        GameObject* body = local.CreateObject("Body");
        body->transform()->SetPosition({5, 3, 0});
        body->AddComponent<BoxCollider>();
        // Kinematic, so gravity leaves it at y = 3, where it overlaps the box of Other by 0.5.
        // That pair raises no event until the last case makes the box a trigger.
        body->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* carrier = local.CreateObject("Carrier");
        carrier->transform()->SetPosition({-5, 0, 0});
        GameObject* grand = local.CreateObject("Grand");
        GameObject* parent = grand->CreateChild("Parent");
        GameObject* other = parent->CreateChild("Other");
        other->transform()->SetLocalPosition({5, 2.5f, 0}); // clear of the trigger, overlapping the body
        BoxCollider* box = other->AddComponent<BoxCollider>();
        Counter* events = other->AddComponent<Counter>();
        PhysicsSystem* physics = local.GetSystem<PhysicsSystem>();
        physics->Simulate(0.02f);
        // The second step runs with nothing changed, so the change below meets state that was
        // already kept from an earlier step.
        physics->Simulate(0.02f);
        ASSERT_EQ(events->enter, 0);

        c.apply(*grand, *parent, *box, *carrier);
        physics->Simulate(0.02f);
        EXPECT_EQ(events->enter, 1);
    }
}

// What a step learnt from a change lasts only as long as the change: a belt that stops no
// longer carries, and a body made kinematic is no longer pushed out of what it is put into,
// until it is dynamic again.
TEST_F(PhysicsSimulationTest, ABeltThatStopsLetsGoAndABodyMadeKinematicIsNotPushed)
{
    GameObject* belt = Ground();
    Ground({-20, 0, 0}); // still, top face at y = 0.5
    GameObject* bag = scene.CreateObject("Bag");
    bag->transform()->SetPosition({0, 1.0f, 0});
    bag->AddComponent<BoxCollider>();
    Rigidbody* carried = bag->AddComponent<Rigidbody>();
    GameObject* crate = scene.CreateObject("Crate");
    crate->transform()->SetPosition({-20, 1.0f, 0});
    crate->AddComponent<BoxCollider>();
    Rigidbody* held = crate->AddComponent<Rigidbody>();
    Mover* mover = belt->AddComponent<Mover>();
    mover->velocity = {1, 0, 0};
    Run(1.0f);
    ASSERT_GT(carried->velocity().x, 0.5f);
    ASSERT_NEAR(crate->transform()->position().y, 1.0f, 0.02f);

    mover->velocity = glm::vec3(0.0f);
    held->SetIsKinematic(true);
    // This is 0.2 into the ground: the crate's underside is at 0.3 and the top face at 0.5, an
    // overlap a dynamic body would be pushed out of.
    crate->transform()->SetPosition({-20, 0.8f, 0});
    Run(1.5f);
    // Read only after 1.5 s, when friction with the still belt has used up the bag's speed, so the
    // next second must show no motion.
    const float x = bag->transform()->position().x;
    Run(1.0f);
    EXPECT_NEAR(bag->transform()->position().x, x, 0.01f) << "the stopped belt no longer carries";
    EXPECT_NEAR(glm::length(carried->velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(crate->transform()->position().y, 0.8f, 1e-4f) << "kinematic: stays where it was put";

    held->SetIsKinematic(false);
    // One step has to undo the full 0.2 of overlap.
    scene.GetSystem<PhysicsSystem>()->Simulate(0.02f);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.02f) << "dynamic again: pushed out at the next step";
}
