/*
 * Plays sequences frame by frame and compares a log of named events with the exact frames they
 * should fall on. The fixture resets the clock, so an event's frame is its time in seconds times
 * 60, counted from the start of the test. Its helpers make linear tweens over plain floats and
 * callbacks that write to the log, and the tests combine these into timelines, then step the scene
 * and read both. Kills, loops, changes made from inside callbacks and refused building steps are
 * covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kFrame = 1 / 60.f;

struct SequenceTest : ::testing::Test {
    void SetUp() override { Time::Reset(); }
    // The time scale is global and one test raises it to 110, so it must be put back or later
    // tests would run at that speed.
    void TearDown() override { Time::SetTimeScale(1); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.Frame(kFrame);
    }
    // The frame number is read when the callback runs, not when it is made. The name is copied
    // into the callback, so a temporary string is fine, but the fixture must outlive it.
    TweenCallback Note(const std::string& name)
    {
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }
    // The float is held by reference and must outlive the tween. Start and end are logged only for
    // tweens given a name, which keeps the expected lists short.
    Tween Value(float& v, float end, float duration, const std::string& name = {})
    {
        Tween t = Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
        if (!name.empty())
            t.OnStart(Note(name + ".start")).OnComplete(Note(name + ".end"));
        return t;
    }
    Scene scene;
    std::vector<std::string> events;
    float a = 0, b = 0, c = 0, d = 0;
};

// The full-screen transition's pattern: cover, call the middle, wait a frame, uncover,
// call the end; a new transition kills the one in progress without completing it.
struct Fader {
    void Play(TweenCallback onMiddle, TweenCallback onEnd, float duration)
    {
        // Must come first: once the handle is overwritten below, the old sequence could no longer
        // be stopped and both would write alpha. On the first call the handle is still empty and
        // this does nothing.
        current.Kill();
        // The getter lets a fade begin from whatever alpha is when that fade starts, so a new
        // transition carries on from a half-finished one. The lambdas hold this, so a Fader must
        // stay in place while it plays.
        const auto alphaTo = [this](float end, float seconds) {
            return Tweens::To([this] { return alpha; }, [this](float v) { alpha = v; }, end, seconds);
        };
        current = Tweens::Sequence()
                      .Append(alphaTo(1.0f, duration * 0.5f))
                      .AppendCallback(std::move(onMiddle))
                      .AppendInterval(kFrame)
                      .Append(alphaTo(0.0f, duration - duration * 0.5f))
                      .AppendCallback([onEnd = std::move(onEnd)] {
                          // The end callback may be empty, and calling an empty function would
                          // throw.
                          if (onEnd)
                              onEnd();
                      });
    }
    float alpha = 0;
    Sequence current;
};
} // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksPlayInTimelineOrder)
{
    const auto build = [this] {
        return Tweens::Sequence()
            .Append(Value(a, 1, 0.5f, "A"))       // 0.5 .. 1.0 once the prepended interval is in
            .Join(Value(b, 1, 0.25f, "B"))        // 0.5 .. 0.75
            .AppendInterval(0.25f)                // the timeline now ends at 1.25
            .AppendCallback(Note("cb1"))          // 1.25
            .Append(Value(c, 1, 0.5f, "C"))       // 1.25 .. 1.75
            .Insert(0.1f, Value(d, 1, 0.1f, "D")) // 0.6 .. 0.7
            .InsertCallback(0.3f, Note("cb0"))    // 0.8
            .PrependInterval(0.5f)
            .OnComplete(Note("seq.end"));
    };
    Sequence seq = build();
    // The prepended 0.5 s shifts everything added before it and adds to the length: 0.5 + 0.5 +
    // 0.25 + 0.5 = 1.75.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Frames(45);
    // At 0.75 s the first tween is 0.25 s into its 0.5 s, and the joined one ends on this very
    // frame.
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 1.0f);
    Frames(70);
    // Frames follow from the times: the inserted tween starts at 0.6 s, or frame 36. Where two
    // things share a moment, as at frame 75, they run in the order they were added.
    EXPECT_EQ(events,
              (std::vector<std::string>{"A.start@30", "B.start@30", "D.start@36", "D.end@42", "B.end@45", "cb0@48",
                                        "A.end@60", "cb1@75", "C.start@75", "C.end@105", "seq.end@105"}));
    EXPECT_FALSE(seq.IsActive());

    // The same order when the whole timeline passes in one frame (time scale 110).
    events.clear();
    a = b = c = d = 0;
    build();
    // A frame at normal speed leaves the timeline inside the prepended wait, so nothing is logged
    // yet. The next one adds 110 / 60, about 1.83 s, more than the 1.75 s of the whole sequence.
    Frames(1);
    Time::SetTimeScale(110);
    Frames(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"A.start@117", "B.start@117", "D.start@117", "D.end@117", "B.end@117",
                                        "cb0@117", "A.end@117", "cb1@117", "C.start@117", "C.end@117", "seq.end@117"}));
    // Four floats that each landed on 1, though no frame fell inside their tweens.
    EXPECT_EQ(a + b + c + d, 4.0f);
}

TEST_F(SequenceTest, ANestedTweenReadsItsStartValuesWhenTheSequenceReachesIt)
{
    Transform* t = scene.CreateObject("Button")->transform();
    t->SetLocalScale({2, 2, 2});
    Tweens::Sequence()
        .AppendInterval(0.25f)
        .AppendCallback([t] {
            t->SetLocalScale({0, 0, 0});
        })                                                     // "show it at scale 0 ..."
        .Append(DOScale(t, 1.0f, 0.5f).SetEase(Ease::Linear)); // "... and scale it to 1"
    Frames(15);
    EXPECT_NEAR(t->localScale().x, 0.0f, 1e-4f) << "from the scale the callback set, not 2";
    Frames(15);
    // Half of the way from 0 to 1. A start value of 2, read when the sequence was built, would
    // give 1.5 here.
    EXPECT_NEAR(t->localScale().x, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(t->localScale(), glm::vec3(1, 1, 1));
}

TEST_F(SequenceTest, KillWithoutCompletingRunsNothingMoreAndKillWithCompleteRunsTheRestInOrder)
{
    Fader fader;
    fader.Play(Note("middle"), Note("end"), 1.0f);
    Frames(15);
    fader.current.Kill();
    // A quarter second into a cover of half a second, alpha is part way up. It must stay at this
    // value through two seconds of frames, more than the transition had left.
    const float held = fader.alpha;
    EXPECT_GT(held, 0.0f);
    Frames(120);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(fader.alpha, held);

    fader.Play(Note("middle"), Note("end"), 1.0f);
    Frames(15);
    // Callbacks can still be attached to a running sequence. They come after the timeline's own
    // callbacks, with completion before the kill.
    fader.current.OnComplete(Note("complete")).OnKill(Note("kill"));
    fader.current.Kill(true);
    // All on frame 150, which is 15 + 120 + 15: the forced completion runs the remaining steps
    // inside the call, without waiting for a frame.
    EXPECT_EQ(events, (std::vector<std::string>{"middle@150", "end@150", "complete@150", "kill@150"}));
    EXPECT_EQ(fader.alpha, 0.0f);
    EXPECT_FALSE(fader.current.IsActive());
}

TEST_F(SequenceTest, LoopsReplayCallbacksAndRewindNestedTweens)
{
    Sequence restart =
        Tweens::Sequence().Append(Value(a, 1, 0.5f)).AppendCallback(Note("restart.cb")).SetLoops(2, LoopType::Restart);
    Sequence yoyo = Tweens::Sequence()
                        .PrependCallback(Note("yoyo.zero"))
                        .Append(Value(b, 1, 0.5f))
                        .AppendCallback(Note("yoyo.cb"))
                        .SetLoops(3, LoopType::Yoyo)
                        .OnStepComplete(Note("yoyo.step"));
    Frames(45);
    // At 0.75 s both sequences are halfway through their second pass, so both values are 0.5
    // whichever way they play. It is the event list below that tells forward from backward.
    EXPECT_NEAR(a, 0.5f, 1e-4f) << "rewound to the start and replaying";
    EXPECT_NEAR(b, 0.5f, 1e-4f) << "playing back";
    Frames(45);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_FALSE(yoyo.IsActive());
    // Callbacks run on forward passes only, once per pass.
    EXPECT_EQ(events,
              (std::vector<std::string>{"yoyo.zero@1", "restart.cb@30", "yoyo.cb@30", "yoyo.step@30", "restart.cb@60",
                                        "yoyo.step@60", "yoyo.zero@60", "yoyo.cb@90", "yoyo.step@90"}));
}

TEST_F(SequenceTest, CallbacksMayKillOrCompleteTheirOwnSequenceAndStartNewTweens)
{
    // The middle of one transition starts another: the first one's end never runs.
    Fader fader;
    fader.Play(
        [&] {
            events.push_back("first.middle");
            fader.Play(Note("second.middle"), Note("second.end"), 0.5f);
        },
        Note("first.end"), 1.0f);
    Frames(30);
    // The middle falls on frame 30. Starting the second transition there kills the first from
    // inside its own callback, so its uncover and its end are dropped and alpha stays at 1.
    EXPECT_EQ(events, (std::vector<std::string>{"first.middle"}));
    EXPECT_EQ(fader.alpha, 1.0f);
    Frames(14); // the second one advances from the frame after the one that made it
    EXPECT_EQ(events.size(), 1u);
    Frames(1);
    EXPECT_EQ(events.back(), "second.middle@45");
    // One frame of waiting and 15 frames of uncovering, a quarter second, bring the end to frame
    // 61.
    Frames(16);
    EXPECT_EQ(events, (std::vector<std::string>{"first.middle", "second.middle@45", "second.end@61"}));
    EXPECT_EQ(fader.alpha, 0.0f);

    // A callback that completes its own sequence: the rest runs at once, in order.
    events.clear();
    // Declared before it is built because the callback refers to the handle. That works since the
    // callback first runs in a later frame, when the assignment is done.
    Sequence self;
    self = Tweens::Sequence()
               .AppendCallback([&] {
                   events.push_back("first");
                   self.Complete();
               })
               .Append(Value(a, 5, 1.0f))
               .AppendCallback(Note("last"))
               .OnComplete(Note("complete"))
               .SetAutoKill(false); // it outlives its completion, so nothing may replay it
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "last@62", "complete@62"}));
    EXPECT_EQ(a, 5.0f);
    EXPECT_TRUE(self.IsComplete());
    Frames(1);
    EXPECT_EQ(a, 5.0f);
    // With auto-kill off, completion leaves the sequence alive, so it is ended by hand here.
    self.Kill();

    // A tween started by a callback waits for the next step; a nested tween may kill its
    // sequence from its own completion.
    events.clear();
    float late = 0;
    // The handle needs a name before the nested tween is made, because that tween's completion
    // kills it.
    Sequence host = Tweens::Sequence();
    host.Append(Value(c, 1, 0.1f).OnComplete([&] {
            Value(late, 1, 0.1f).OnStart(Note("late.start"));
            host.Kill();
        }))
        .AppendCallback(Note("never"));
    Frames(6);
    EXPECT_FALSE(host.IsActive());
    // The last callback sits at 0.1 s, the same moment the nested tween ends, yet the kill comes
    // first and stops it. The new tween is made on frame 69 and starts on frame 70.
    EXPECT_EQ(late, 0.0f);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"late.start@70"}));
}

TEST_F(SequenceTest, BuildingMistakesAreReportedAndLeaveTheSequenceUnchanged)
{
    Tween running = Value(a, 1, 1.0f);
    Sequence seq = Tweens::Sequence().Append(Value(b, 1, 0.5f));
    Frames(1);
    // Marks the end of the log so far, so the count below covers just the three refused calls that
    // follow.
    std::size_t cursor = Log::TotalWritten();
    Tweens::Sequence().Append(running);
    seq.Append(Value(c, 1, 0.5f));
    Sequence loop = Tweens::Sequence();
    Sequence outer = Tweens::Sequence().Append(loop);
    // Would close a circle, with each sequence holding the other. It is refused because the inner
    // one is already nested.
    loop.Append(outer);
    const auto lines = Log::TakeSince(cursor);
    // An assertion that stops the test, since the lines are indexed next.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "[Tweens] Sequence.Append: the tween has already started or is nested in a sequence");
    EXPECT_EQ(lines[1].text,
              "[Tweens] Sequence.Append: a sequence can only be built before it starts and before it is nested");
    EXPECT_EQ(lines[2].text,
              "[Tweens] Sequence.Append: a sequence can only be built before it starts and before it is nested");
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    EXPECT_TRUE(running.IsPlaying());
    Frames(60);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 1.0f) << "a tween the sequence refused plays on its own";
}
