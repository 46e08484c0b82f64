/*
 * Covers single tweens from creation to death: timing, callbacks, loops, pausing, killing, targets
 * and the transform shortcuts. Tests make a tween, step a scene by a fixed 1/60 s and compare the
 * value and the handle's state at chosen frames, so 30 frames stand for half a second of unscaled
 * time. The fixture resets the clock and the default ease, which are shared between tests, and
 * supplies a box to move. Two small helpers start tweens from inside a frame, one as a component
 * and one as a scene system, because such tweens have their own timing rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kFrame = 1 / 60.f;

struct TweenTest : ::testing::Test {
    void SetUp() override
    {
        Time::Reset();
        // Tests that set no ease depend on this default, and another test may have changed it.
        Tweens::SetDefaultEase(Ease::OutQuad);
        box = scene.CreateObject("Box");
    }
    void TearDown() override { Time::SetTimeScale(1); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.Frame(kFrame);
    }
    // The float is captured by reference, so it must outlive the tween. Linear easing makes the
    // value equal the elapsed share of the duration, which the expected numbers rely on.
    Tween Value(float& v, float end, float duration)
    {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    Scene scene;
    GameObject* box = nullptr;
    std::vector<std::string> events;
};

// Starts a tween from its first Update, to show when a tween made during a frame begins.
class Starter : public Component {
public:
    void Update() override
    {
        // Update runs again on later frames. Without the flag a new move would begin on each of
        // them and the box would not arrive on time.
        if (!started) {
            started = true;
            DOLocalMoveX(transform(), 10.0f, 0.5f).SetEase(Ease::Linear);
        }
    }
    bool started = false;
};
// Another engine system whose step is the first to ask for tweens (as a UI click would).
class ClickSystem : public SceneSystem {
public:
    explicit ClickSystem(Transform* target) : m_target(target) {}
    void PreUpdate() override
    {
        if (!m_clicked) {
            m_clicked = true;
            DOScale(m_target, 2.0f, 0.5f);
        }
    }

private:
    // A borrowed pointer: the object must still exist when the first step uses it.
    Transform* m_target;
    bool m_clicked = false;
};
} // namespace

TEST(TweenManagerTest, IsAddedOnFirstUseEvenFromInsideAnotherSystemsStep)
{
    Time::Reset();
    Scene scene;
    Transform* t = scene.CreateObject("Button")->transform();
    // Order matters: this system makes the first tween during its step, so the tween manager is
    // added while the pass is still going on, with another system left to step.
    scene.AddSystem<ClickSystem>(t);
    scene.AddSystem<SceneSystem>(); // a system stepped after it in the same pass
    EXPECT_EQ(scene.GetSystem<TweenManager>(), nullptr);
    // One frame for the click and 30 for the half-second tween, so the scale has landed even if
    // the tween first advances on the following frame.
    for (int i = 0; i < 31; ++i)
        scene.Frame(kFrame);
    ASSERT_NE(scene.GetSystem<TweenManager>(), nullptr);
    EXPECT_EQ(TweenManager::Current(), scene.GetSystem<TweenManager>());
    EXPECT_EQ(t->localScale(), glm::vec3(2, 2, 2));
}

TEST_F(TweenTest, AMoveEndsExactlyWhenItsTimeIsUsedUpAndItsHandleThenReadsDead)
{
    Tween move = DOMove(box->transform(), {10, 0, -4}, 0.5f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { events.push_back("complete@" + std::to_string(Time::frameCount())); })
                     .OnKill([&] { events.push_back("kill"); });
    EXPECT_EQ(move.Target(), box->transform());
    EXPECT_FLOAT_EQ(move.Duration(), 0.5f);
    Frames(15);
    // Halfway through a linear move, 15 of 30 frames, x is half of 10.
    EXPECT_NEAR(box->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(move.ElapsedPercentage(), 0.5f, 1e-4f);
    EXPECT_TRUE(move.IsPlaying());
    Frames(15);
    EXPECT_EQ(box->transform()->position(), glm::vec3(10, 0, -4)) << "lands exactly on the end value";
    // Completion is reported before the kill that follows from it, both within the frame that uses
    // up the last of the time.
    EXPECT_EQ(events, (std::vector<std::string>{"complete@30", "kill"}));
    EXPECT_FALSE(move.IsActive());
    // A dead handle is safe to use and does nothing.
    move.SetEase(Ease::InQuad).SetLoops(3).OnComplete([&] { events.push_back("late"); }).Restart();
    // Asks a dead tween to complete. The event count stays at 2, so neither callback runs a second
    // time.
    move.Kill(true);
    Frames(60);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(move.Duration(), 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsAtTheNextStepLikeARoutineWait)
{
    auto* starter = box->AddComponent<Starter>();
    Frames(1);
    ASSERT_TRUE(starter->started);
    EXPECT_EQ(box->transform()->localPosition().x, 0.0f) << "not advanced in the frame that made it";
    Frames(29);
    // The first frame only made the tween, so 29 of its 30 steps are done: 10 * 29 / 30 = 9.6667.
    EXPECT_NEAR(box->transform()->localPosition().x, 9.6667f, 1e-3f);
    Frames(1);
    EXPECT_EQ(box->transform()->localPosition().x, 10.0f) << "0.5 s of game time after the frame that made it";
}

TEST_F(TweenTest, DelayWaitsBeforeStartValuesAreReadAndOnStartRunsOnce)
{
    int starts = 0;
    DOLocalMoveY(box->transform(), 2.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    Frames(10);
    // The move happens on frame 10, before the delay ends on frame 15. Had the tween read its
    // start when made, it would run from 0, and the halfway value below would be 1 instead of 1.5.
    box->transform()->SetLocalPosition({0, 1, 0}); // moved while the tween waits
    Frames(5);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(box->transform()->localPosition().y, 1.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(box->transform()->localPosition().y, 1.5f, 1e-4f) << "from the value at the end of the delay";
    Frames(15);
    EXPECT_EQ(box->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, LoopsPlayTheirCountAsRestartYoyoOrIncremental)
{
    // Expected values for two loops of half a second: halfway through the first, just before its
    // end, halfway through the second, and at the end.
    struct Case {
        LoopType type;
        float quarter, midFirst, midSecond, end;
    };
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1.0f, 0.5f, 1.0f},
        {LoopType::Yoyo, 0.5f, 1.0f, 0.5f, 0.0f},
        {LoopType::Incremental, 0.5f, 1.0f, 1.5f, 2.0f},
    };
    for (const Case& c : cases) {
        Time::Reset();
        // Made after the fixture's scene, and the only one stepped here, so the tween has to
        // belong to this one for the values to move.
        Scene fresh;
        float v = 0;
        int steps = 0, completes = 0;
        Tween t =
            Value(v, 1.0f, 0.5f).SetLoops(2, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        const auto run = [&](int n) {
            for (int i = 0; i < n; ++i)
                fresh.Frame(kFrame);
        };
        run(15);
        EXPECT_NEAR(v, c.quarter, 1e-4f) << static_cast<int>(c.type);
        // Stops on frame 29, one short of the loop's end, because on frame 30 Restart would jump
        // back to 0. The value is 29 / 30, about 0.967, hence the wide margin of 0.04.
        run(14);
        EXPECT_NEAR(v, c.midFirst, 0.04f) << static_cast<int>(c.type);
        run(16);
        // On frame 45 Incremental has added a whole first loop, 1 + 0.5, while Restart and Yoyo
        // both pass 0.5 in opposite directions.
        EXPECT_NEAR(v, c.midSecond, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(t.CompletedLoops(), 1);
        run(15);
        EXPECT_EQ(v, c.end) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledOrCompletedAtTheEndOfTheCurrentLoop)
{
    float v = 0;
    bool completed = false;
    Tween spin = Value(v, 1.0f, 0.5f).SetLoops(-1).OnComplete([&] { completed = true; });
    // Endless loops have no finite length, so code that uses a duration must cope with infinity.
    EXPECT_TRUE(std::isinf(spin.Duration()));
    Frames(600);
    EXPECT_TRUE(spin.IsPlaying());
    // The 600 frames before were 20 whole loops. Another 15 stop halfway through a loop, so that
    // Complete has a visible distance to jump.
    Frames(15);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    spin.Complete();
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnesAndAHundredFinishesFast)
{
    float game = 0, ui = 0;
    Value(game, 1.0f, 1.0f);
    Tween unscaled = Value(ui, 1.0f, 1.0f).SetUpdate(true);
    Frames(6);
    // Both tweens have run for 0.1 s by now. From here game time stands still, and only work
    // flagged as unscaled goes on.
    Time::SetTimeScale(0);
    Tweens::DelayedCall(0.25f, [&] { events.push_back("game.call"); });
    Tweens::DelayedCall(
        0.25f, [&] { events.push_back("unscaled.call"); }, true);
    Frames(30);
    EXPECT_NEAR(game, 0.1f, 1e-4f);
    // 6 + 30 frames of real time are 0.6 s. The unscaled call, due after 15 of them, has run,
    // while the other is still waiting.
    EXPECT_NEAR(ui, 0.6f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled.call"}));

    Time::SetTimeScale(100);
    Frames(1);
    EXPECT_EQ(game, 1.0f) << "one frame at a time scale of 100 is 1.67 s of game time";
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled.call", "game.call"}));
    // The scale of 100 does not reach the unscaled tween, which moves on by one ordinary frame.
    EXPECT_NEAR(ui, 0.6f + kFrame, 1e-4f);
    EXPECT_TRUE(unscaled.IsPlaying());
}

TEST_F(TweenTest, KillStopsWhereItIsWhileKillWithCompleteJumpsToTheEnd)
{
    float a = 0, b = 0;
    Tween ta = Value(a, 1.0f, 1.0f).OnComplete([&] { events.push_back("a.complete"); }).OnKill([&] {
        events.push_back("a.kill");
    });
    Tween tb = Value(b, 1.0f, 1.0f).OnComplete([&] { events.push_back("b.complete"); }).OnKill([&] {
        events.push_back("b.kill");
    });
    Frames(30);
    ta.Kill();
    tb.Kill(true);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 1.0f);
    // A plain kill reports the kill alone. With completion, the value jumps to its end and the
    // completion callback runs before the kill.
    EXPECT_EQ(events, (std::vector<std::string>{"a.kill", "b.complete", "b.kill"}));
    Frames(60);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(events.size(), 3u);

    // Paused tweens hold; a completed one with auto-kill off stays alive and can restart.
    float c = 0;
    Tween tc = Value(c, 1.0f, 0.5f).SetAutoKill(false);
    Frames(15);
    // Paused at 15 of 30 frames. The 30 frames that follow would have finished the tween if
    // pausing did not hold its time.
    tc.Pause();
    Frames(30);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    EXPECT_FALSE(tc.IsPlaying());
    tc.Play();
    Frames(15);
    EXPECT_EQ(c, 1.0f);
    EXPECT_TRUE(tc.IsActive());
    EXPECT_TRUE(tc.IsComplete());
    tc.Restart();
    // Restart rewinds the value at once, before another frame runs.
    EXPECT_EQ(c, 0.0f);
    Frames(15);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
}

TEST_F(TweenTest, KillTweensOfReachesEveryTweenOfThatTargetAndNoOther)
{
    GameObject* other = scene.CreateObject("Other");
    struct Gauge {
        float fill = 0;
    } gauge;
    DOMoveX(box->transform(), 4.0f, 1.0f);
    DOScale(box->transform(), 2.0f, 1.0f);
    DOMoveX(other->transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    // Tweens made from a getter and a setter know no object, so the target is set by hand. Any
    // address can serve, here that of a plain struct.
    Tweens::To([&] { return gauge.fill; }, [&](float v) { gauge.fill = v; }, 1.0f, 1.0f).SetTarget(&gauge);
    Sequence seq = Tweens::Sequence().Append(DOLocalMoveY(box->transform(), 3.0f, 0.5f)).AppendCallback([&] {
        events.push_back("seq.callback");
    });
    Frames(6);
    EXPECT_TRUE(Tweens::IsTweening(box->transform()));

    EXPECT_EQ(DOKill(box->transform()), 3) << "two top-level tweens and one nested in the sequence";
    // Killed part way, after 6 frames, so this is a point short of the target that must not change
    // again.
    const glm::vec3 frozen = box->transform()->position();
    EXPECT_EQ(Tweens::KillTweensOf(&gauge, true), 1);
    EXPECT_EQ(gauge.fill, 1.0f) << "completed before dying";
    Frames(60);
    EXPECT_EQ(box->transform()->position(), frozen);
    EXPECT_EQ(other->transform()->position().x, 4.0f);
    // Killing the nested tween does not shorten the sequence or stop it: its callback still comes
    // at 0.5 s, and the sequence then ends normally.
    EXPECT_EQ(events, (std::vector<std::string>{"seq.callback"})) << "the rest of the sequence still runs";
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(box->transform()));
}

TEST_F(TweenTest, ATweenOnADestroyedObjectIsDroppedWithoutCallbacksAndLinksKillToo)
{
    GameObject* doomed = scene.CreateObject("Doomed");
    GameObject* holder = scene.CreateObject("Holder");
    float v = 0;
    DOMove(doomed->transform(), {5, 5, 5}, 1.0f).OnComplete([&] { events.push_back("move.complete"); }).OnKill([&] {
        events.push_back("move.kill");
    });
    Sequence seq = Tweens::Sequence().Append(DOScale(doomed->transform(), 3.0f, 1.0f)).AppendCallback([&] {
        events.push_back("seq.end");
    });
    // This tween writes a plain float and has no object of its own, so the link is what ties its
    // life to the holder.
    Tween linked = Value(v, 1.0f, 1.0f).SetLink(holder);
    Frames(10);
    Destroy(doomed);
    Destroy(holder);
    Frames(60); // would write to freed transforms if the tweens were still running
    // The move's completion and kill callbacks are both absent, while the sequence outlives its
    // lost tween and runs its last callback.
    EXPECT_EQ(events, (std::vector<std::string>{"seq.end"}));
    EXPECT_FALSE(linked.IsActive());
    // Ten frames bring the value to about 0.167. It would have reached 1 if the link had not
    // stopped it.
    EXPECT_LT(v, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, RelativeEndsAndRotateModes)
{
    Transform* t = box->transform();
    t->SetLocalPosition({1, 2, 3});
    DOLocalMove(t, {1, 0, -1}, 0.5f).SetRelative();
    Frames(30);
    // A relative end is added to the start: (1, 2, 3) + (1, 0, -1).
    EXPECT_EQ(t->localPosition(), glm::vec3(2, 2, 2));

    // A full turn about z, linear and endless: a quarter of the time is a quarter turn.
    Tween spin = DOLocalRotate(t, {0, 0, 360}, 4.0f, RotateMode::FastBeyond360)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
    Frames(60);
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 0.05f);
    // Three seconds of four. A turn that took the short way could not pass 180 degrees and reach
    // 270.
    Frames(120);
    EXPECT_NEAR(t->localEulerAngles().z, 270.0f, 0.05f);
    // Endless, so it would otherwise go on writing the rotation that the next checks set.
    spin.Kill();

    // Fast takes the short way: 350 to 10 degrees passes through 0, not 180.
    t->SetLocalEulerAngles({0, 350, 0});
    DOLocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    const float y = t->localEulerAngles().y;
    // Halfway between 350 and 10 is 0, which rounding may turn into a reading just under 360. Both
    // sides of the wrap are accepted.
    EXPECT_TRUE(y < 1.0f || y > 359.0f) << y;

    // About the object's own axis, by a negative angle.
    DOKill(t);
    t->SetLocalEulerAngles({0, 0, 0});
    DOLocalRotate(t, {0, 0, -90}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Frames(30);
    // Half of -90 is -45, read back in the range from 0 to 360 as 315.
    EXPECT_NEAR(t->localEulerAngles().z, 315.0f, 0.05f);
}

TEST_F(TweenTest, PunchesAndShakesReturnToTheStartAndJumpsArcOntoTheTarget)
{
    Transform* t = box->transform();
    t->SetLocalScale({2, 2, 2});
    DOPunchScale(t, {0.3f, 0.3f, 0.3f}, 0.45f, 5, 1.0f).SetEase(Ease::Linear);
    // Begin outside the possible range, so the first frame replaces both.
    float largest = 0, smallest = 10;
    for (int i = 0; i < 27; ++i) {
        Frames(1);
        largest = std::max(largest, t->localScale().x);
        smallest = std::min(smallest, t->localScale().x);
    }
    EXPECT_EQ(t->localScale(), glm::vec3(2, 2, 2));
    // The start scale of 2 plus the punch of 0.3. The margin is needed because the peak may fall
    // between two frames.
    EXPECT_NEAR(largest, 2.3f, 0.02f) << "the first swing is the full punch";
    EXPECT_LT(smallest, 1.9f) << "an elasticity of 1 swings past the start";

    // Shakes: the same scene history gives the same offsets.
    const auto shakeTrace = [] {
        // Resetting the clock and making a new scene gives both runs the same history, on which
        // the repeatable offsets depend.
        Time::Reset();
        Scene s;
        Transform* target = s.CreateObject("Cam")->transform();
        DOShakePosition(target, 0.4f, 2.0f);
        std::vector<glm::vec3> trace;
        // 24 frames are the full 0.4 s, so the last sample is the resting position.
        for (int i = 0; i < 24; ++i) {
            s.Frame(kFrame);
            trace.push_back(target->localPosition());
        }
        return trace;
    };
    const std::vector<glm::vec3> first = shakeTrace();
    EXPECT_EQ(first, shakeTrace());
    EXPECT_EQ(first.back(), glm::vec3(0));
    float moved = 0;
    for (const glm::vec3& p : first)
        moved = std::max(moved, glm::length(p));
    EXPECT_GT(moved, 0.5f);
    // A strength of 2 on each of three axes gives an offset of at most 2 * sqrt(3), about 3.46.
    EXPECT_LE(moved, 2.0f * std::sqrt(3.0f) + 1e-3f);

    // One jump of height 1: at half time it is 1 above the straight line.
    Time::Reset();
    Scene jumpScene;
    Transform* bag = jumpScene.CreateObject("Bag")->transform();
    bag->SetPosition({0, 0, 0});
    Tween jump = DOJump(bag, {4, 2, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i)
        jumpScene.Frame(kFrame);
    EXPECT_NEAR(bag->position().x, 2.0f, 1e-3f);
    // The straight line from 0 to 2 is at 1 by now, and the jump adds its height of 1. That this
    // equals the final y is a coincidence of the numbers.
    EXPECT_NEAR(bag->position().y, 2.0f, 1e-3f);
    for (int i = 0; i < 30; ++i)
        jumpScene.Frame(kFrame);
    EXPECT_EQ(bag->position(), glm::vec3(4, 2, 0));
}

TEST_F(TweenTest, MisuseIsReportedAndHarmless)
{
    std::size_t cursor = Log::TotalWritten();
    // A null transform gives back a dead handle, on which further calls do nothing, so a chain of
    // settings on it does no harm.
    EXPECT_FALSE(DOMove(nullptr, {1, 1, 1}, 1.0f).IsActive());
    const auto lines = Log::TakeSince(cursor);
    // Must stop the test if it fails, because the first line is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "[Tweens] DOMove: the transform is null");
}
