/*
 * Drives touch input through a scene's frames: a test queues touches, steps a frame, then compares
 * the static Input queries or the handlers' recorded calls with what that frame should show.
 * Queued touches take effect only when a frame runs, so the order is always queue, step, check.
 * The pointer test at the end puts fake raycasters and recording handlers around the scene's
 * EventSystem, so that dispatch can be checked without real UI or colliders. Its handlers share
 * one global event list, which has to be emptied before each sequence that is compared.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Scene.h"

namespace {
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        // The static Input calls in the tests act on this same system: its PendingCount reflects
        // touches queued through Input.
        input = InputSystem::For(scene);
    }
    void Step() { scene.Frame(1.0f / 60.0f); }

    // Phase of finger 0 this frame, or none when it is not on the screen.
    std::optional<TouchPhase> Phase() const
    {
        // Searched by finger id because the index in the list is not the finger number: once
        // finger 0 has lifted, finger 1 sits at index 0, and a new press of finger 0 then lands at
        // index 1.
        for (const Touch& t : Input::touches())
            if (t.fingerId == 0)
                return t.phase;
        return std::nullopt;
    }

    Scene scene;
    InputSystem* input = nullptr;
};
} // namespace

TEST_F(InputTest, QueuedDownMoveUpGiveOneFramePhasesWithStationaryBetween)
{
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 100, 200));
    EXPECT_EQ(Input::touchCount(), 0) << "applied at the start of the next frame";
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));
    // No mouse or button event is queued anywhere, so these hold only because the touch also acts
    // as mouse button 0 and as "Fire1".
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // Two moves queued together merge into one frame of Moved.
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Moved, 110, 200));
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Moved, 130, 190));
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Moved);
    // The delta covers the whole frame: from (100, 200) to (130, 190) is (30, -10). Counting only
    // the last of the two moves would give (20, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(130, 190));
    Step();
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Ended, 130, 190));
    Step();
    // A lifted finger stays in the list for the one frame that reports Ended, and is gone in the
    // next.
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The press position does not follow the moves: it is still (100, 200) although the finger
    // lifted at (130, 190).
    EXPECT_EQ(Input::GetTouch(0).pressPosition, glm::vec2(100, 200));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, EventsQueuedTogetherStillGetAFrameEach)
{
    // A tap sent in one go: down, a move and up, then a second finger meanwhile.
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 10, 10));
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Moved, 12, 10));
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Ended, 12, 10));
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 500, 500, 1));
    std::vector<std::optional<TouchPhase>> seen;
    // One frame more than finger 0 has events, so that the last entry shows it has left the list.
    for (int i = 0; i < 4; ++i) {
        Step();
        seen.push_back(Phase());
    }
    EXPECT_EQ(seen, (std::vector<std::optional<TouchPhase>>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                                            std::nullopt}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "the other finger was not held back";

    // A second quick tap at the same place counts up.
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 14, 10));
    Step();
    // Index 1, because finger 1 is still down and holds index 0. The new press at (14, 10) is 2 px
    // from the lift at (12, 10) and two frames after it, close enough to count as the second tap.
    EXPECT_EQ(Input::GetTouch(1).tapCount, 2);
}

TEST_F(InputTest, ImpossibleRequestsAreRefusedWithTheReason)
{
    struct Case {
        TouchPhase phase;
        float x;
        int finger;
        const char* reason;
    };
    // No frame is stepped after this, so finger 2 is down only in the queue. The "already down"
    // case below therefore needs the check to take pending events into account, not just the
    // fingers on the screen.
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 0, 0, 2));
    // Each row breaks one rule: lifting or moving a finger that was never pressed, pressing one
    // twice, an id just past either end of 0..9, and a coordinate that is not a number.
    const Case cases[] = {
        {TouchPhase::Ended, 0, 0, "finger 0 is not down"},
        {TouchPhase::Moved, 0, 0, "finger 0 is not down"},
        {TouchPhase::Began, 0, 2, "finger 2 is already down"},
        {TouchPhase::Began, 0, 10, "finger id 10 is outside 0..9"},
        {TouchPhase::Began, 0, -1, "finger id -1"},
        {TouchPhase::Began, std::numeric_limits<float>::quiet_NaN(), 0, "not a finite number"},
    };
    for (const Case& c : cases) {
        const RequestResult r = Input::QueueTouch(c.phase, c.x, 0, c.finger);
        EXPECT_FALSE(r);
        // Only a part of the message is compared, so the wording around the reason may change.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
    EXPECT_EQ(input->PendingCount(), 1u) << "refused requests leave the queue alone";

    // Taken before the two calls, so that lines logged earlier do not count towards the one
    // expected.
    std::size_t cursor = Log::TotalWritten();
    // Unlike "Fire1", this name is not a known button: the answer is false and the name is logged,
    // but only for the first of the two calls.
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    const auto lines = Log::TakeSince(cursor);
    ASSERT_EQ(lines.size(), 1u) << "reported once";
    EXPECT_NE(lines[0].text.find("\"Jump\""), std::string::npos);
}

namespace {
// One list for all recorders, with the object's name in each entry, so a single comparison checks
// who was called and in which order.
std::vector<std::string> g_events;

class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerUpAsButtonHandler {
public:
    void OnPointerDown(const PointerEventData&) override { g_events.push_back(name() + ".down"); }
    void OnPointerUp(const PointerEventData&) override { g_events.push_back(name() + ".up"); }
    void OnPointerClick(const PointerEventData&) override { g_events.push_back(name() + ".click"); }
    void OnPointerUpAsButton(const PointerEventData&) override { g_events.push_back(name() + ".upAsButton"); }
};

// Hits `object` left of x = `edge` (a stand-in for the UI or for 3D colliders).
class FakeRaycaster : public PointerRaycaster {
public:
    FakeRaycaster(int priority, float edge, bool ui) : m_priority(priority), m_edge(edge), m_ui(ui) {}
    std::optional<PointerHit> Raycast(glm::vec2 screen) override
    {
        // The edge itself is a miss: with an edge of 100, x = 99 hits and x = 100 does not. The y
        // coordinate plays no part, and without an object nothing is hit.
        if (!object || screen.x >= m_edge)
            return std::nullopt;
        PointerHit hit;
        hit.gameObject = object;
        return hit;
    }
    int Priority() const override { return m_priority; }
    bool IsUI() const override { return m_ui; }
    GameObject* object = nullptr;

private:
    int m_priority;
    float m_edge;
    bool m_ui;
};
} // namespace

TEST_F(InputTest, EventSystemDispatchesToTheFirstRaycasterHitAndItsParents)
{
    g_events.clear();
    // The "world" object: a handler on the parent of the hit collider.
    GameObject* passport = scene.CreateObject("Passport");
    passport->AddComponent<Recorder>();
    // Has no handler of its own, so events reach the recorder only if dispatch climbs from the hit
    // object to its parent.
    GameObject* collider = passport->CreateChild("Collider");
    // The "UI" covers the left 100 px and has a handler on the hit object itself.
    GameObject* panel = scene.CreateObject("Panel");
    panel->AddComponent<Recorder>();

    // The world reaches to x = 1000 and so also covers the panel's strip: at x = 50 both
    // raycasters would hit, and the lower priority number has to win.
    FakeRaycaster world(100, 1000, false);
    FakeRaycaster uiLayer(0, 100, true);
    world.object = collider;
    uiLayer.object = panel;
    EventSystem& events = input->eventSystem();
    events.AddRaycaster(&world); // registration order does not matter, priority does
    events.AddRaycaster(&uiLayer);

    // The three events of one finger take a frame each, hence three steps. The lambda returns
    // nothing because a failing ASSERT_TRUE leaves it with a plain return.
    auto tap = [&](float downX, float upX) {
        g_events.clear();
        ASSERT_TRUE(input->QueueTouch(TouchPhase::Began, {downX, 0}));
        ASSERT_TRUE(input->QueueTouch(TouchPhase::Moved, {upX, 0}));
        ASSERT_TRUE(input->QueueTouch(TouchPhase::Ended, {upX, 0}));
        Step();
        Step();
        Step();
    };
    // The finger slides 10 px between press and release and this still counts as a click.
    tap(50, 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Panel.down", "Panel.up", "Panel.click", "Panel.upAsButton"}));
    tap(500, 510);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"Passport.down", "Passport.up", "Passport.click", "Passport.upAsButton"}));
    // Released over another object: the press target still hears the up, nothing else.
    tap(500, 50);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Passport.down", "Passport.up"}));

    ASSERT_TRUE(input->QueueTouch(TouchPhase::Began, {50, 0}));
    Step();
    EXPECT_TRUE(events.IsPointerOverUI(0));
    EXPECT_FALSE(events.IsPointerOverUI(3)) << "no such finger";
    ASSERT_TRUE(input->QueueTouch(TouchPhase::Moved, {500, 0}));
    Step();
    // The answer follows the finger, not the press: it went down on the panel, but at x = 500 only
    // the world raycaster hits, and that one is not UI.
    EXPECT_FALSE(events.IsPointerOverUI(0)) << "over the world only";

    // A deactivated handler hears nothing; the release is still safe.
    g_events.clear();
    // Both are switched off because both could be called: the panel took the press, and the finger
    // now rests over the passport's collider.
    panel->SetActive(false);
    passport->SetActive(false);
    ASSERT_TRUE(input->QueueTouch(TouchPhase::Ended, {500, 0}));
    Step();
    EXPECT_TRUE(g_events.empty());
}
