/*
 * Checks coroutines and delayed calls on components, stepped by whole scene frames, and the seeded
 * random generator. Starting a routine runs it at once to its first wait; later frames resume it
 * when that wait is over, be it game time, real time, a frame or a condition. Many routines note
 * the frame number, so the tests can pin the exact frame on which they resume. Time scale is
 * shared static state, so tests that change it set it back to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace {
class Host : public Component {
public:
    Host()
    {
        // Invoke finds its target by this registered name; for a name that was not registered it
        // logs an error.
        RegisterInvocable("FillPreloads",
                          [this] { calls.push_back("FillPreloads@" + std::to_string(Time::frameCount())); });
    }
    Routine Wait(float seconds)
    {
        calls.push_back("begin");
        co_await WaitForSeconds{seconds};
        calls.push_back("end@" + std::to_string(Time::frameCount()));
    }
    Routine Outer()
    {
        calls.push_back("outer");
        // Inner starts within the same call, so "inner" is logged before StartCoroutine returns.
        co_await Inner();
        calls.push_back("outer-after@" + std::to_string(Time::frameCount()));
    }
    Routine Inner()
    {
        calls.push_back("inner");
        co_await NextFrame{};
        calls.push_back("inner-after@" + std::to_string(Time::frameCount()));
    }
    std::vector<std::string> calls;
};

struct RoutineTest : ::testing::Test {
    void SetUp() override
    {
        Time::Reset();
        host = scene.CreateObject("Host")->AddComponent<Host>();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.Frame(1 / 60.f);
    }
    Scene scene;
    Host* host = nullptr;
};
} // namespace

TEST_F(RoutineTest, WaitsFollowGameTimeAndTheTimeScale)
{
    host->StartCoroutine(host->Wait(0.5f));
    EXPECT_EQ(host->calls, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    // 0.5 s at 60 frames a second is 30 frames, so the wait must still hold after 29.
    Frames(29);
    EXPECT_EQ(host->calls.size(), 1u);
    Frames(1);
    EXPECT_EQ(host->calls.back(), "end@30");

    host->calls.clear();
    Time::SetTimeScale(0);
    host->StartCoroutine(host->Wait(0.1f));
    Frames(600);
    EXPECT_EQ(host->calls.size(), 1u) << "time scale 0 stops game time";

    Time::SetTimeScale(100);
    Frames(1);
    EXPECT_EQ(host->calls.size(), 2u) << "at time scale 100 one frame is 1.67 s of game time";
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScaleAndZeroWaitLastsAFrame)
{
    struct R : Component {
        Routine Real()
        {
            co_await WaitForSecondsRealtime{0.25f};
            done = Time::frameCount();
        }
        Routine Zero()
        {
            co_await WaitForSeconds{0};
            zero = Time::frameCount();
        }
        int done = -1, zero = -1;
    };
    auto* r = scene.CreateObject("R")->AddComponent<R>();
    Time::SetTimeScale(0);
    r->StartCoroutine(r->Real());
    r->StartCoroutine(r->Zero());
    Frames(1);
    EXPECT_EQ(r->zero, 1) << "a zero wait lasts exactly one frame, whatever the time scale";
    // 0.25 s of real time is 15 frames; 1 + 13 leaves it one short.
    Frames(13);
    EXPECT_EQ(r->done, -1);
    Frames(1);
    EXPECT_EQ(r->done, 15);
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds)
{
    host->StartCoroutine(host->Outer());
    // Inner ends on frame 1 and Outer goes on in that same frame, without waiting for another.
    Frames(1);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"outer", "inner", "inner-after@1", "outer-after@1"}));
}

TEST_F(RoutineTest, StopByNameAndStopAll)
{
    host->StartCoroutine(host->Wait(1.0f), "Appear");
    host->StartCoroutine(host->Wait(1.0f), "Other");
    EXPECT_EQ(scene.RunningRoutineCount(), 2u);
    host->StopCoroutine("Appear");
    EXPECT_EQ(scene.RunningRoutineCount(), 1u);
    host->StopAllCoroutines();
    // Two seconds, twice the waits, so a routine that survived would have logged its end.
    Frames(120);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"begin", "begin"}));
}

TEST_F(RoutineTest, DelayedCallsByNameCanBeCancelled)
{
    host->Invoke("FillPreloads", 0.5f);
    EXPECT_TRUE(host->IsInvoking("FillPreloads"));
    Frames(30);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"FillPreloads@30"}));
    host->Invoke("FillPreloads", 0.5f);
    // Cancelled after 10 of its 30 frames; the 60 that follow would show a call that still ran.
    Frames(10);
    host->CancelInvoke("FillPreloads");
    Frames(60);
    EXPECT_EQ(host->calls.size(), 1u);

    // Shows that this very call wrote to the log; the text search alone could match an older line.
    const std::size_t before = Log::TotalWritten();
    host->Invoke("NoSuchMethod", 0);
    EXPECT_GT(Log::TotalWritten(), before);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NoSuchMethod"));
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirBounds)
{
    Random::InitState(42);
    std::vector<int> a;
    a.reserve(50);
    for (int i = 0; i < 50; ++i)
        a.push_back(Random::Range(0, 3));
    // The same seed must replay all 50 draws.
    Random::InitState(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::Range(0, 3), a[static_cast<std::size_t>(i)]);
    bool sawTwo = false;
    for (int v : a) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3) << "the integer range excludes its upper bound";
        sawTwo = sawTwo || v == 2;
    }
    EXPECT_TRUE(sawTwo);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(RoutineTest, StoppingAnotherRoutineDuringThePassSkipsNoOne)
{
    struct Ticker : Component {
        Routine Tick()
        {
            while (true) {
                ++ticks;
                co_await NextFrame{};
            }
        }
        int ticks = 0;
    };
    struct Stopper : Component {
        Routine Run()
        {
            co_await NextFrame{};
            victim->StopAllCoroutines();
        }
        Ticker* victim = nullptr;
    };
    auto* victim = scene.CreateObject("Victim")->AddComponent<Ticker>();
    auto* stopper = scene.CreateObject("Stopper")->AddComponent<Stopper>();
    auto* bystander = scene.CreateObject("Bystander")->AddComponent<Ticker>();
    stopper->victim = victim;
    // Start order matters: the victim stands before the stopper and the bystander after it.
    // Stopping the victim in mid-pass must not shift the bystander out of its turn. The victim
    // ticks at the start and on frame 1, the bystander at the start and on frames 1 to 3.
    victim->StartCoroutine(victim->Tick());
    stopper->StartCoroutine(stopper->Run());
    bystander->StartCoroutine(bystander->Tick());
    Frames(3);
    EXPECT_EQ(victim->ticks, 2) << "it stepped once on the first frame, then was stopped";
    EXPECT_EQ(bystander->ticks, 4) << "the routine after the stopped one still steps every frame";
}

TEST_F(RoutineTest, WaitUntilHoldsItsConditionUntilItTurnsTrue)
{
    struct Waiter : Component {
        // Taken by value, so the coroutine keeps its own handle after the caller's temporary is
        // gone.
        Routine Run(Ref<GameObject> watched)
        {
            // A closure that owns a handle is built outside the co_await expression (see Routine.h).
            WaitUntil targetGone([watched] { return !watched; });
            co_await targetGone;
            done = Time::frameCount();
        }
        int done = -1;
    };
    GameObject* target = scene.CreateObject("Target");
    auto* w = scene.CreateObject("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run(Ref<GameObject>(target)));
    Frames(3);
    EXPECT_EQ(w->done, -1);
    // The object lives on until the end of the next frame, the fourth, so the condition first
    // holds on the fifth.
    scene.Destroy(target);
    Frames(2);
    EXPECT_EQ(w->done, 5) << "destroyed at the end of frame 4, seen on frame 5";
}
