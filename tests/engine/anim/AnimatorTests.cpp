/*
 * Drives an Animator inside a real Scene with fixed frames and checks the state it reports, the
 * calls its behaviours receive and the lines it logs. Each test builds an AnimatorController,
 * hands it to the fixture's animator, sets parameters or calls Play, then steps the scene.
 * Parameter changes take effect in the next stepped frame, while Play acts at once. Small
 * behaviours either record their calls in a journal or act back on the animator from inside a
 * callback. Time and Log are global, so the fixture resets the clock and remembers where the log
 * stood before the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
using PT = AnimatorControllerParameterType;

// Writes "enter Idle", "update Walk", "exit Walk" ... into a shared journal.
struct Journal : StateMachineBehaviour {
    // Borrowed from the fixture and set when the behaviour is added. The callbacks use it without
    // a null check, so a Journal must be given its target before the first step.
    std::vector<std::string>* out = nullptr;
    // Off by default, so the journals compared below hold enter and exit lines and do not depend
    // on how many frames ran.
    bool logUpdates = false;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override
    {
        out->push_back("enter " + std::string(s.name));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override
    {
        if (logUpdates)
            out->push_back("update " + std::string(s.name));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override
    {
        out->push_back("exit " + std::string(s.name));
    }
};

// The random idle pattern: restart the own state from OnStateEnter, the first time only.
struct RestartOnFirstEntry : StateMachineBehaviour {
    bool first = true;
    int entries = 0;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& s, int layer) override
    {
        ++entries;
        if (first) {
            // Cleared before Play, so the entry that Play brings about finds it false and the
            // restart happens once.
            first = false;
            // The explicit time matters: Play on the state that is already current does nothing
            // when the time is left at its default.
            animator.Play(s.shortNameHash, layer, 0.25f);
        }
    }
};

// Hides the character when its state ends, as the rejected passenger's state does.
struct HideOnExit : StateMachineBehaviour {
    // Deactivating here reaches back into the animator while it is still inside its own exit call,
    // which is the case the last test needs.
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override
    {
        animator.gameObject()->SetActive(false);
    }
};

// Holds one scene with one animator on an object named "Passenger". A test supplies the
// controller, steps with Frames and reads the result through Current, m_journal or the log lines
// written after m_cursor.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock and the time scale outlive a test, so both start from known values whatever
        // ran before.
        Time::Reset();
        Time::SetTimeScale(1.0f);
        // Taken before the animator exists, so the log checks see what this test causes and
        // nothing from earlier tests.
        m_cursor = Log::TotalWritten();
        m_animator = m_scene.CreateObject("Passenger")->AddComponent<Animator>();
    }
    // Runs even when an ASSERT ends the test early, so a time scale of 0 cannot leak into the next
    // test.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_scene.Frame(kFrame);
    }
    // During a cross-fade this is still the source state; the destination is read through
    // GetNextAnimatorStateInfo.
    std::string Current() const { return std::string(m_animator->GetCurrentAnimatorStateInfo(0).name); }

    // Idle <-> Walk on the bool "Walk"; "Scan" from any state on a trigger; Scan goes back
    // to Idle at its end. Every state journals its calls.
    AnimatorControllerPtr PassengerController(float walkFade = 0.0f)
    {
        auto c = std::make_shared<AnimatorController>("Passenger");
        c->AddParameter("Walk", PT::Bool);
        c->AddParameter("Scan", PT::Trigger);
        c->AddParameter("ScanAnimID", PT::Float);
        // The first state added is the default one. The references are used after later AddState
        // calls, so this setup relies on added states staying where they are.
        AnimatorState& idle = c->AddState("Idle", 2.0f);
        AnimatorState& walk = c->AddState("Walk", 1.0f);
        // Plays once for 0.5 s; the exit time of 1 below then means the end of that single play,
        // about 30 frames after it starts.
        AnimatorState& scan = c->AddState("Scan", 0.5f).SetLoop(false).SetBlendParameter("ScanAnimID");
        // The fade length applies to this direction alone. The other transitions give no duration
        // and switch within one step.
        idle.AddTransition("Walk").If("Walk").Duration(walkFade);
        walk.AddTransition("Idle").IfNot("Walk");
        scan.AddTransition("Idle").ExitTime(1.0f);
        c->AddAnyStateTransition("Scan").If("Scan");
        // Each state gets its own Journal, but they all write to m_journal, so calls from
        // different states can be compared as one sequence.
        for (AnimatorState* s : {&idle, &walk, &scan})
            s->AddBehaviour<Journal>([this](Journal& j) { j.out = &m_journal; });
        return c;
    }

    Scene m_scene;
    Animator* m_animator = nullptr;
    std::vector<std::string> m_journal;
    std::size_t m_cursor = 0;
};

TEST_F(AnimatorTest, BoolAndTriggerTransitionsAndTheTriggerIsConsumed)
{
    m_animator->SetController(PassengerController());
    EXPECT_EQ(Current(), "Idle");

    m_animator->SetBool("Walk", true);
    Frames(1);
    EXPECT_EQ(Current(), "Walk");
    m_animator->SetBool("Walk", false);
    Frames(1);
    EXPECT_EQ(Current(), "Idle");

    m_animator->SetTrigger("Scan");
    Frames(1);
    // A state answers to its short name and to the name with its layer in front.
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Scan"));
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Scan"));
    // Consumed: the any-state transition may go to itself, so a trigger left set would
    // restart Scan every step and it would never reach its end.
    Frames(35); // 0.58 s > the 0.5 s of Scan
    EXPECT_EQ(Current(), "Idle");

    // A trigger whose transition cannot fire stays set until it can or is reset.
    auto c = std::make_shared<AnimatorController>("Gate");
    c->AddParameter("Go", PT::Trigger);
    c->AddParameter("Open", PT::Bool);
    // Both conditions sit on one transition and must hold together. Go alone leaves the state
    // Closed for three frames; once Open is true, the trigger that is still set completes the
    // pair.
    c->AddState("Closed").AddTransition("Opened").If("Go").If("Open");
    c->AddState("Opened");
    m_animator->SetController(c);
    m_animator->SetTrigger("Go");
    Frames(3);
    EXPECT_EQ(Current(), "Closed");
    m_animator->SetBool("Open", true);
    Frames(1);
    EXPECT_EQ(Current(), "Opened");
}

TEST_F(AnimatorTest, BehavioursEnterTheDestinationBeforeExitingTheSource)
{
    m_animator->SetController(PassengerController(/*walkFade=*/0.1f));
    Frames(1);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter Idle"})) << "the first step enters the default state";

    // Instant transition: enter and exit in the same step, destination first.
    m_journal.clear();
    m_animator->SetTrigger("Scan");
    Frames(1);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter Scan", "exit Idle"}));

    // Cross-fade of 0.1 s: the source exits when the fade ends, about 6 frames later.
    Frames(40);
    // The 40 frames last 0.67 s, longer than the 0.5 s of Scan, so its exit-time transition has
    // already led back to Idle.
    ASSERT_EQ(Current(), "Idle");
    m_journal.clear();
    m_animator->SetBool("Walk", true);
    Frames(1);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter Walk"}));
    EXPECT_TRUE(m_animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(m_animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
    // With the frame above this makes 5 frames, at most 0.083 s of the 0.1 s fade. Two more make
    // 7, which is enough even if the frame that started the fade added no time to it.
    Frames(4);
    EXPECT_TRUE(m_animator->IsInTransition(0));
    Frames(2);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"enter Walk", "exit Idle"}));
    EXPECT_FALSE(m_animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Walk");

    // A jump exits before it enters, and a given time re-enters the current state.
    m_journal.clear();
    // No frame is stepped between these calls and the check, so the journal shows that Play runs
    // the exit and enter calls before it returns.
    m_animator->Play("Scan", 0, 0.0f);
    m_animator->Play("Scan", 0, 0.5f);
    m_animator->Play("Scan"); // already current, default time: nothing happens
    EXPECT_EQ(m_journal, (std::vector<std::string>{"exit Walk", "enter Scan", "exit Scan", "enter Scan"}));
    EXPECT_FLOAT_EQ(m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, RestartingTheOwnStateFromOnStateEnterDoesNotRecurse)
{
    auto c = std::make_shared<AnimatorController>("Spectator");
    c->AddState("Idle").AddBehaviour<RestartOnFirstEntry>();
    m_animator->SetController(c);
    Frames(1);
    auto* b = m_animator->GetBehaviour<RestartOnFirstEntry>();
    ASSERT_NE(b, nullptr);
    // One entry comes from the first step and one from the restart. The time below is exactly
    // 0.25, so the restarted state gains nothing from the frame in which it was restarted.
    EXPECT_EQ(b->entries, 2);
    EXPECT_FLOAT_EQ(m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, NormalizedTimeFollowsStateSpeedAnimatorSpeedAndTimeScale)
{
    auto c = std::make_shared<AnimatorController>("Walker");
    c->AddParameter("Pace", PT::Float);
    // The fixed speed and the Pace parameter multiply each other, and the animator's own speed
    // multiplies both.
    c->AddState("Walk", 2.0f).SetSpeed(2.0f).SetSpeedParameter("Pace");
    m_animator->SetController(c);
    m_animator->SetFloat("Pace", 1.0f);
    m_animator->SetSpeed(0.5f);

    Frames(60); // 1 s × 0.5 × 2 / 2 s
    EXPECT_NEAR(m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);

    // With the time scale at 0 the frames still run, but the state must stay where it was.
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);

    Time::SetTimeScale(1.0f);
    m_animator->SetFloat("Pace", 3.0f);
    // One second at 0.5 × 2 × 3 over a 2 s clip adds 1.5 to the 0.5 reached before. The result is
    // 2.0 because the count does not wrap when the clip loops.
    Frames(60);
    EXPECT_NEAR(m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f) << "counts plays past 1";

    // The unscaled mode ignores the time scale.
    Time::SetTimeScale(0.0f);
    m_animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    // Twenty frames are a third of a second: 1/3 × 0.5 × 2 × 3 / 2 adds 0.5, giving 2.5. Phase
    // keeps the fraction, 0.5.
    Frames(20);
    const AnimatorStateInfo info = m_animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3f);
    EXPECT_NEAR(info.Phase(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing)
{
    m_animator->SetController(PassengerController());
    // The same unknown name is used twice on purpose: the list below holds a single line for it.
    m_animator->SetBool("Run", true);
    m_animator->SetBool("Run", true);
    // Walk is a bool, so the float 1 must not be taken as true.
    m_animator->SetFloat("Walk", 1.0f);
    EXPECT_FALSE(m_animator->GetBool("Walk"));
    m_animator->Play("Dive", 0, 0.0f);

    const auto lines = Log::TakeSince(m_cursor);
    std::vector<std::string> warnings;
    for (const LogLine& l : lines)
        if (l.level == LogLevel::Warning)
            warnings.push_back(l.text);
    // Compares the whole list, so an extra warning, a repeated one or a different order fails as
    // well.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "[Animator] Passenger: parameter \"Run\" does not exist",
                            "[Animator] Passenger: parameter \"Walk\" is a bool, not a float",
                            "[Animator] Passenger: state \"Dive\" not found",
                        }));
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTest, BadTransitionsAreReportedOnceAndNeverFire)
{
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddParameter("Speed", PT::Float);
    AnimatorState& a = c->AddState("A");
    // An exit time of 0 is met from the start, so staying in A shows that the missing destination
    // is what holds the transition back.
    a.AddTransition("Nowhere").ExitTime(0.0f);
    a.AddTransition("B").If("Speed"); // a float cannot be tested for truth
    c->AddState("B");
    m_animator->SetController(c);
    // A second animator on the same controller would double the count below if faults were
    // reported for each animator.
    m_scene.CreateObject("Second")->AddComponent<Animator>()->SetController(c);
    m_animator->SetFloat("Speed", 1.0f);
    Frames(5);
    EXPECT_EQ(Current(), "A");

    int errors = 0;
    // Each comparison adds 1 or 0. Filtering on the controller's name keeps unrelated errors out
    // of the count.
    for (const LogLine& l : Log::TakeSince(m_cursor))
        errors += l.level == LogLevel::Error && l.text.find("\"Broken\"") != std::string::npos;
    EXPECT_EQ(errors, 2) << "one line per fault, however many animators share the controller";
}

TEST_F(AnimatorTest, DeactivationResetsToTheDefaultsUnlessKept)
{
    m_animator->SetController(PassengerController());
    m_animator->SetBool("Walk", true);
    Frames(1);
    ASSERT_EQ(Current(), "Walk");
    m_animator->gameObject()->SetActive(false);
    m_animator->gameObject()->SetActive(true);
    // Read without stepping a frame, so the state and the parameter must already be reset by the
    // deactivation and activation themselves.
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FALSE(m_animator->GetBool("Walk"));

    m_animator->SetKeepAnimatorStateOnDisable(true);
    // Has to be set again, because the reset above returned Walk to its default of false.
    m_animator->SetBool("Walk", true);
    Frames(1);
    m_animator->gameObject()->SetActive(false);
    m_animator->gameObject()->SetActive(true);
    EXPECT_EQ(Current(), "Walk");
}
TEST_F(AnimatorTest, ABehaviourThatDeactivatesItsAnimatorIsSafe)
{
    // The deactivation resets the animator, which replaces the behaviours; that waits until
    // the running call is over.
    auto c = std::make_shared<AnimatorController>("Rejected");
    c->AddParameter("Reject", PT::Trigger);
    c->AddState("Idle").AddTransition("Reject").If("Reject");
    c->AddState("Reject", 0.5f).SetLoop(false).AddBehaviour<HideOnExit>().AddTransition("Idle").ExitTime(1.0f);
    m_animator->SetController(c);
    m_animator->SetTrigger("Reject");
    // The first frame enters Reject, whose 0.5 s end about 30 frames later. Its exit to Idle runs
    // HideOnExit, which deactivates the object in the middle of the step.
    Frames(40);
    EXPECT_FALSE(m_animator->gameObject()->activeSelf());
    EXPECT_EQ(Current(), "Idle");
    // The reset replaces the behaviours, so this checks that new ones were made and not merely
    // that the old ones were dropped.
    EXPECT_NE(m_animator->GetBehaviour<HideOnExit>(), nullptr);

    m_animator->gameObject()->SetActive(true);
    Frames(1); // enters Idle again
    m_animator->Play("Reject", 0, 0.0f);
    m_animator->Play("Idle", 0, 0.0f); // the jump exits Reject from outside a step
    EXPECT_FALSE(m_animator->gameObject()->activeSelf());
    EXPECT_EQ(Current(), "Idle");
}
} // namespace
