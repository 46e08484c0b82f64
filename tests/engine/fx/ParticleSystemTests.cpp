#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        Time::SetTimeScale(1.0f);
        Random::InitState(7);
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    void Seconds(float s)
    {
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i)
            m_scene.Frame(kFrame);
    }

    // A one-shot effect as the level templates make them: no rate, bursts only. Built in a
    // build scope so that playOnAwake sees the finished settings, as Instantiate does.
    ParticleSystem* Burst(GameObject* parent, int count, float lifetime, float duration = 0.2f)
    {
        Scene::BuildScope build(m_scene);
        GameObject* o = parent ? parent->CreateChild("Burst") : m_scene.CreateObject("Burst");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->main().loop = false;
        ps->main().duration = duration;
        ps->main().startLifetime = lifetime;
        ps->emission().rateOverTime = 0.0f;
        ps->emission().bursts.push_back(ParticleBurst{0.0f, static_cast<float>(count)});
        return ps;
    }

    Scene m_scene;
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimes)
{
    ParticleSystem* ps = Burst(nullptr, 12, 10.0f, /*duration=*/1.0f);
    ParticleBurst repeated;
    repeated.time = 0.5f;
    repeated.count = 5.0f;
    repeated.cycles = 2;
    repeated.repeatInterval = 0.1f;
    ps->emission().bursts.push_back(repeated);
    ASSERT_TRUE(ps->isPlaying()) << "playOnAwake";

    m_scene.Frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 12);
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 17);
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 22);
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 22) << "a non-looping system fires each burst once";
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while its particles live";
    ps->Play(); // fired again: a new cycle over the live particles
    m_scene.Frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 34);

    // A looping system fires them again every cycle; maxParticles caps the total.
    ParticleSystem* loop = Burst(nullptr, 4, 10.0f, /*duration=*/0.5f);
    loop->main().loop = true;
    loop->main().maxParticles = 10;
    Seconds(1.1f);
    EXPECT_EQ(loop->particleCount(), 10);

    // Emit adds particles at once, even on a stopped system.
    ParticleSystem* idle = Burst(nullptr, 0, 1.0f);
    idle->Stop();
    idle->Emit(3);
    EXPECT_EQ(idle->particleCount(), 3);
    EXPECT_TRUE(idle->IsAlive());
    EXPECT_FALSE(idle->isPlaying());
}

TEST_F(ParticleSystemTest, StopActionDestroyWaitsForTheLastParticle)
{
    // Played out: destroyed once the duration is over and the particles have died.
    Ref<GameObject> outlived(Burst(nullptr, 3, 0.5f)->gameObject());
    outlived->GetComponent<ParticleSystem>()->main().stopAction = ParticleSystemStopAction::Destroy;
    Seconds(0.45f);
    ASSERT_TRUE(outlived);
    EXPECT_TRUE(outlived->GetComponent<ParticleSystem>()->isPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(outlived);

    // Stopped early: isPlaying turns false at once, the object goes when the particles die.
    ParticleSystem* stopped = Burst(nullptr, 3, 0.5f, /*duration=*/5.0f);
    stopped->main().stopAction = ParticleSystemStopAction::Destroy;
    Ref<GameObject> stoppedObject(stopped->gameObject());
    m_scene.Frame(kFrame);
    stopped->Stop();
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_TRUE(stopped->IsAlive());
    Seconds(0.3f);
    EXPECT_TRUE(stoppedObject);
    Seconds(0.3f);
    EXPECT_FALSE(stoppedObject);

    // Stopped and cleared: gone at the end of that frame.
    ParticleSystem* cleared = Burst(nullptr, 3, 0.5f, /*duration=*/5.0f);
    cleared->main().stopAction = ParticleSystemStopAction::Destroy;
    Ref<GameObject> clearedObject(cleared->gameObject());
    m_scene.Frame(kFrame);
    cleared->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    m_scene.Frame(kFrame);
    EXPECT_FALSE(clearedObject);

    // A parent effect waits for its child systems' particles.
    ParticleSystem* parent = Burst(nullptr, 1, 0.2f);
    parent->main().stopAction = ParticleSystemStopAction::Destroy;
    Ref<GameObject> parentObject(parent->gameObject());
    Burst(parent->gameObject(), 1, 1.0f);
    Seconds(0.5f);
    EXPECT_TRUE(parentObject);
    Seconds(0.6f);
    EXPECT_FALSE(parentObject);
}

TEST_F(ParticleSystemTest, DeactivationClearsWithoutTheStopActionAndPlayOnAwakeReplays)
{
    ParticleSystem* ps = Burst(nullptr, 5, 1.0f);
    ps->main().stopAction = ParticleSystemStopAction::Destroy;
    Ref<GameObject> object(ps->gameObject());
    m_scene.Frame(kFrame);
    ASSERT_EQ(ps->particleCount(), 5);
    object->SetActive(false);
    Seconds(1.5f);
    ASSERT_TRUE(object);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(std::count(ParticleSystem::Live().begin(), ParticleSystem::Live().end(), ps), 0);

    object->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    m_scene.Frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(std::count(ParticleSystem::Live().begin(), ParticleSystem::Live().end(), ps), 1);
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace)
{
    ParticleSystem* ps = Burst(nullptr, 1, 10.0f, /*duration=*/5.0f);
    ps->main().startSpeed = 0.0f;
    ps->main().gravityModifier = 1.0f;
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->shape().shapeType = ParticleSystemShapeType::Point;
    ps->transform()->SetPosition({3, 10, 0});
    Seconds(1.0f + kFrame);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
    EXPECT_NEAR(p.position.y, 10.0f - 0.5f * 9.81f, 0.2f);

    // World particles stay where they are when the emitter moves; local ones move with it.
    ps->transform()->SetPosition({-3, 10, 0});
    EXPECT_NEAR(ps->WorldPosition(p).x, 3.0f, 1e-4f);
    ps->main().simulationSpace = ParticleSystemSimulationSpace::Local;
    EXPECT_NEAR(ps->WorldPosition(p).x, 0.0f, 1e-4f);
}
} // namespace
