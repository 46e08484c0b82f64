// The small animation components: the bouncing scale and its button, timed showing by
// state, the random idle variations of characters, and the fade-in by state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/StateManager.h"
#include "game/presentation/AutoEnableChildren.h"
#include "game/presentation/BouncingScale.h"
#include "game/presentation/CharacterAnimRandom.h"
#include "game/presentation/DancingCharacter.h"
#include "game/presentation/TransparencyFade.h"

namespace {
// Sixty frames make one second; the waits below are chosen to fall just before or just after a
// change.
constexpr float kFrame = 1.0f / 60.0f;

// Fixture with an empty scene apart from the StateManager, whose state changes drive the timed
// showing and the fade. Each test adds its own objects in a BuildScope of its own.
class AnimationComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        Time::SetTimeScale(1.0f);
        // A fixed seed makes the game's generator start alike in each test.
        Random::InitState(5);
        Scene::BuildScope build(m_scene);
        m_states = m_scene.CreateObject("StateManager")->AddComponent<StateManager>();
    }
    // Rounds to the nearest whole frame, because the float quotient can fall just short of an
    // integer and truncating it would lose a frame. Run(0.4f) is 24 frames and Run(kFrame) is
    // exactly one.
    void Run(float seconds)
    {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            m_scene.Frame(kFrame);
    }

    Scene m_scene;
    StateManager* m_states = nullptr;
};
} // namespace

TEST_F(AnimationComponentTest, BouncingButtonStopsOnceNotInteractableAndRestsAtItsStartScale)
{
    GameObject* object = nullptr;
    Button* button = nullptr;
    {
        // The inner block ends the scope before the first frame runs. The other tests build their
        // objects the same way.
        Scene::BuildScope build(m_scene);
        object = m_scene.CreateObject("ApproveButton");
        // A start scale other than 1 shows that the bounce is relative: 110 % of 2.0 is 2.2.
        object->transform()->SetLocalScale(glm::vec3(2.0f));
        button = object->AddComponent<Button>();
        object->AddComponent<BouncingScale>();
    }
    const glm::vec3 start(2.0f);
    // Default cycle: 0.5 s at rest, 0.25 s up to 110 %, 0.25 s down.
    Run(0.4f);
    EXPECT_EQ(object->transform()->localScale(), start);
    // Brings the total to 0.75 s: 0.5 s at rest plus the 0.25 s rise, which is the top of the
    // bounce.
    Run(0.35f);
    EXPECT_NEAR(object->transform()->localScale().x, 2.2f, 0.02f) << "at the top of the bounce";

    button->SetInteractable(false); // mid-bounce: this bounce ends, the next cycles rest
    // Longer than the 0.25 s descent, so the bounce under way has ended before the measuring
    // starts.
    Run(0.3f);
    float largest = 0.0f;
    // Three seconds span three cycles. Keeping the largest scale catches a bounce on whichever
    // frame it might come.
    for (int i = 0; i < 180; ++i) {
        m_scene.Frame(kFrame);
        largest = std::max(largest, object->transform()->localScale().x);
        EXPECT_EQ(object->transform()->localScale().y, start.y);
    }
    EXPECT_FLOAT_EQ(largest, start.x) << "no bounce while the button is not interactable";

    button->SetInteractable(true);
    // Lets the resting cycle under way run out. The 60 frames after it are one whole cycle, so
    // they contain a peak of 2.2 wherever in the cycle they begin.
    Run(1.0f);
    largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        m_scene.Frame(kFrame);
        largest = std::max(largest, object->transform()->localScale().x);
    }
    EXPECT_GT(largest, 2.1f) << "bouncing again";
}

// Shown on SUCCESS or FAIL for 1 s from the latest of them, acting on the children or,
// with m_disableItself, on the object itself.
class AutoEnableChildrenTest : public AnimationComponentTest, public ::testing::WithParamInterface<bool> {};

// The times that matter are counted from the latest activation: 0.6 s and 0.9 s are inside the
// lifetime of 1 s, 1.05 s is past it.
TEST_P(AutoEnableChildrenTest, ARepeatedActivationRestartsTheLifetime)
{
    const bool itself = GetParam();
    GameObject* root = nullptr;
    {
        Scene::BuildScope build(m_scene);
        root = m_scene.CreateObject("Confetti");
        root->CreateChild("Left");
        root->CreateChild("Right");
        auto* shower = root->AddComponent<AutoEnableChildren>();
        shower->m_stateForActivation = GameState::SUCCESS;
        shower->m_otherStatesForActivation = {GameState::FAIL};
        shower->m_lifetime = 1.0f;
        shower->m_disableItself = itself;
    }
    // shown and hidden are not opposites for the children: with one child on and the other off
    // both are false, so a half-done switch fails whichever is expected.
    auto shown = [&] {
        if (itself)
            return root->activeSelf();
        return root->GetChild(0)->activeSelf() && root->GetChild(1)->activeSelf();
    };
    auto hidden = [&] {
        if (itself)
            return !root->activeSelf();
        return !root->GetChild(0)->activeSelf() && !root->GetChild(1)->activeSelf();
    };
    // One frame lets the component start and do its initial hiding.
    Run(kFrame);
    EXPECT_TRUE(hidden()) << "hidden at start in MENU";

    // The change takes effect inside ChangeState, as no frame runs before the check. With
    // m_disableItself the object is inactive at this point and must still react to the state.
    m_states->ChangeState(GameState::SUCCESS);
    EXPECT_TRUE(shown());
    Run(0.6f);
    m_states->ChangeState(GameState::FAIL); // again, before the lifetime ran out
    Run(0.6f);
    EXPECT_TRUE(shown()) << "1.2 s after the first activation, 0.6 s after the latest";
    m_states->ChangeState(GameState::MENU); // not an activation state: changes nothing
    Run(0.3f);
    EXPECT_TRUE(shown());
    Run(0.15f);
    EXPECT_TRUE(hidden()) << "1 s after the latest activation";

    m_states->ChangeState(GameState::SUCCESS);
    EXPECT_TRUE(shown()) << "shown again from hidden";
    Run(1.05f);
    EXPECT_TRUE(hidden());
}

// Bool() supplies false and true, so the same test runs once for the children and once for the
// object itself.
INSTANTIATE_TEST_SUITE_P(ChildrenOrItself, AutoEnableChildrenTest, ::testing::Bool());

TEST_F(AnimationComponentTest, CharacterAnimRandomNeverFiresWhileWalking)
{
    using PT = AnimatorControllerParameterType;
    auto controller = std::make_shared<AnimatorController>("Spectator");
    controller->AddParameter("Walk", PT::Bool);
    controller->AddParameter("Stretch", PT::Trigger);
    controller->AddParameter("Yawn", PT::Trigger);
    // This reference is used again after two more states are added, so AddState must leave earlier
    // states where they are.
    AnimatorState& idle = controller->AddState("Idle", 0.5f);
    controller->AddState("Stretch", 0.5f).AddTransition("Idle").ExitTime(1.0f);
    controller->AddState("Yawn", 0.5f).AddTransition("Idle").ExitTime(1.0f);
    // The transitions look at the triggers and not at "Walk", so the controller itself would allow
    // a variation while walking. Holding back is up to the behaviour attached to the idle state.
    idle.AddTransition("Stretch").If("Stretch");
    idle.AddTransition("Yawn").If("Yawn");
    idle.AddBehaviour<CharacterAnimRandom>([](CharacterAnimRandom& b) { b.triggerNames = {"Stretch", "Yawn"}; });

    Animator* animator = nullptr;
    {
        Scene::BuildScope build(m_scene);
        animator = m_scene.CreateObject("Spectator")->AddComponent<Animator>();
        animator->SetController(controller);
        animator->SetBool("Walk", true);
    }
    // What only shows draws from its own generator: the game's sequence (levels, passengers)
    // is the same with or without characters idling on screen.
    const uint64_t gameSequence = Random::StateDigest();
    // Five seconds are ten plays of the 0.5 s idle, each of them a chance for a wrong variation.
    for (int i = 0; i < 300; ++i) {
        m_scene.Frame(kFrame);
        ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "frame " << i;
    }
    // The first entry started the idle at a random point; it has played through many times.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 5.0f);

    // Once walking stops, the next full play fires one variation, then idles again and
    // chooses again after its next full play.
    animator->SetBool("Walk", false);
    int variations = 0;
    bool inVariation = false;
    // An idle play and a variation take about 0.5 s each, or 1 s together, so these 170 frames
    // (2.8 s) hold two or three variations.
    for (int i = 0; i < 170; ++i) {
        m_scene.Frame(kFrame);
        const bool now = !animator->GetCurrentAnimatorStateInfo(0).IsName("Idle");
        // Counts the change from idle to variation, not the frames spent in one, so a variation
        // lasting 30 frames adds one.
        if (now && !inVariation)
            ++variations;
        inVariation = now;
    }
    EXPECT_GE(variations, 2);
    EXPECT_LE(variations, 3) << "one variation per idle play";
    EXPECT_EQ(Random::StateDigest(), gameSequence);

    animator->SetBool("Walk", true);
    // A variation plays for 0.5 s, so after 0.6 s the character is back in Idle; the 120 frames
    // that follow are four idle plays.
    Run(0.6f); // any variation under way ends
    for (int i = 0; i < 120; ++i) {
        m_scene.Frame(kFrame);
        ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    }
}

TEST_F(AnimationComponentTest, SpectatorsStartAndDanceWithoutDrawingFromTheGamesGenerator)
{
    using PT = AnimatorControllerParameterType;
    auto controller = std::make_shared<AnimatorController>("Spectator");
    controller->AddParameter("Idle", PT::Trigger);
    AnimatorState& idle = controller->AddState("Idle", 2.0f);
    // The trigger is the bare digit while the state carries a prefix: "2" leads from Idle to
    // "Dance2". A dance has no exit time and goes on until the "Idle" trigger ends it.
    for (const char* dance : {"1", "2", "3"}) {
        controller->AddParameter(dance, PT::Trigger);
        controller->AddState(std::string("Dance") + dance, 1.0f).AddTransition("Idle").If("Idle");
        idle.AddTransition(std::string("Dance") + dance).If(dance);
    }
    // Taken before the spectators exist, so the final comparison covers their creation and start
    // as well as their dancing.
    const uint64_t gameSequence = Random::StateDigest();
    std::vector<Animator*> animators;
    std::vector<DancingCharacter*> dancers;
    {
        Scene::BuildScope build(m_scene);
        for (int i = 0; i < 6; ++i) {
            GameObject* object = m_scene.CreateObject("Spectator" + std::to_string(i));
            Animator* animator = object->AddComponent<Animator>();
            animator->SetController(controller);
            animators.push_back(animator);
            dancers.push_back(object->AddComponent<DancingCharacter>());
        }
    }
    m_scene.Frame(kFrame);
    // Each starts its idle at a point of its own.
    std::set<float> starts;
    // A set drops equal values. Spectators that all began at the same point would leave one entry;
    // more than three are required of six, so a chance coincidence is tolerated.
    for (const Animator* a : animators)
        starts.insert(a->GetCurrentAnimatorStateInfo(0).normalizedTime);
    EXPECT_GT(starts.size(), 3u);

    std::set<std::string> danced;
    // Four rounds of six spectators make 24 choices, enough to expect each of the three dances at
    // least once.
    for (int round = 0; round < 4; ++round) {
        for (DancingCharacter* d : dancers)
            d->PlayRandomAnimation();
        Run(0.2f);
        for (const Animator* a : animators)
            danced.insert(std::string(a->GetCurrentAnimatorStateInfo(0).name));
        for (DancingCharacter* d : dancers)
            d->PlayIdle();
        Run(0.2f);
    }
    // The comparison is exact, so it also proves that no spectator was still in Idle when its
    // state was sampled.
    EXPECT_EQ(danced, (std::set<std::string>{"Dance1", "Dance2", "Dance3"}));
    EXPECT_EQ(Random::StateDigest(), gameSequence) << "how spectators move changes nothing in play";
}

TEST_F(AnimationComponentTest, TransparencyFadeHidesOnItsStateAndFadesBackToTheRestingAlpha)
{
    GameObject* object = nullptr;
    TransparencyFade* fade = nullptr;
    SpriteRenderer* sprite = nullptr;
    {
        Scene::BuildScope build(m_scene);
        object = m_scene.CreateObject("Stamp");
        auto* mesh = object->AddComponent<MeshRenderer>();
        MaterialPtr material = Material::Create("Standard", "Ink");
        // The mesh rests at alpha 0.8 and the sprite at 0.5, so a fade that returned both to one
        // common value would be noticed.
        material->SetColor(Color(0.2f, 0.4f, 0.6f, 0.8f));
        mesh->SetSharedMaterial(material);
        sprite = object->CreateChild("Icon")->AddComponent<SpriteRenderer>();
        sprite->SetColor(Color(1.0f, 0.5f, 0.0f, 0.5f));
        fade = object->AddComponent<TransparencyFade>();
        fade->m_delay = 0.5f;
        fade->m_stateTrigger = GameState::SUCCESS;
        fade->m_spriteRenderer = sprite;
    }
    // The test sets m_spriteRenderer but not m_material: the component has found its material by
    // the time the build scope ends, helped by the mesh renderer being there first.
    ASSERT_NE(fade->m_material, nullptr);
    m_states->ChangeState(GameState::FAIL);
    EXPECT_FLOAT_EQ(fade->m_material->color().a, 0.8f) << "other states change nothing";

    m_states->ChangeState(GameState::SUCCESS);
    EXPECT_FLOAT_EQ(fade->m_material->color().a, 0.0f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
    Run(0.45f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.0f) << "waits its delay";
    // Now 1.05 s after the trigger: 0.5 s of delay and 0.55 s of fading, so the alpha lies
    // strictly between 0 and its resting value.
    Run(0.6f);
    EXPECT_GT(sprite->color().a, 0.0f);
    EXPECT_LT(sprite->color().a, 0.5f);

    // Entering the state again mid-fade starts over towards the same resting alphas.
    m_states->ChangeState(GameState::SUCCESS);
    // SUCCESS was already the current state, and entering it again still triggers the fade. The
    // resting alphas must not be read again here, or the half-faded values would become the new
    // targets.
    EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
    Run(1.7f);
    EXPECT_FLOAT_EQ(fade->m_material->color().a, 0.8f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.5f);
    // Setting both alphas to 1 leaves just the colour channels to compare.
    EXPECT_EQ(fade->m_material->color().WithAlpha(1.0f), Color(0.2f, 0.4f, 0.6f, 1.0f)) << "RGB untouched";
    EXPECT_EQ(sprite->color().WithAlpha(1.0f), Color(1.0f, 0.5f, 0.0f, 1.0f));
}
