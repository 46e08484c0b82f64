// The touch input's gestures, from touches queued as the front end or the driver sends
// them (each applied at the start of the next frame).
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "game/levels/InputManager.h"

namespace {
// %g drops trailing zeros and keeps six significant digits, so 100.0f prints as "100" and a float
// close to -0.2 as "-0.2". That lets the expected lists be written by hand without a float
// tolerance.
std::string Vec(const char* name, glm::vec2 v)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s(%g,%g)", name, v.x, v.y);
    return buf;
}

// One step of a script: queue a touch (unless none) then run `frames` frames.
struct Step {
    // Without a phase the step only lets time pass, and `at` is not read.
    std::optional<TouchPhase> phase;
    glm::vec2 at{0.0f};
    // Counts the frame that applies the touch. {Down, p, 24} therefore puts the next step's touch
    // 24 frames, or 0.4 s, after the press.
    int frames = 1;
};
constexpr auto Down = TouchPhase::Began;
constexpr auto Move = TouchPhase::Moved;
constexpr auto Up = TouchPhase::Ended;

// The defaults give a case written with {} no hold events and both swipe axes. Cases fill this by
// position, so {true, HoldType::ScreenPosition} still has both axes on, and reordering the fields
// would change the table's meaning.
struct Settings {
    bool hold = false;
    HoldType holdType = HoldType::DeltaFromPrevious;
    bool swipeX = true;
    bool swipeY = true;
};

// `expected` is compared whole, so a case fixes the order of the events and their number as well
// as their values. An extra event fails it just as a missing one does.
struct GestureCase {
    const char* name;
    Settings settings;
    std::vector<Step> script;
    std::vector<std::string> expected;
};

// Plays one script on a scene of its own and returns the events as text in the order they fired.
// Nothing carries over from one case to the next, because the clock is reset and the scene is
// local.
std::vector<std::string> RunGesture(const GestureCase& c)
{
    Time::Reset();
    Scene scene;
    InputSystem::For(scene);
    InputManager* input = nullptr;
    {
        Scene::BuildScope build(scene);
        input = scene.CreateObject("InputManager")->AddComponent<InputManager>();
    }
    // Set before the first frame runs, so the whole script sees the same settings.
    input->m_holdEnabled = c.settings.hold;
    input->m_holdType = c.settings.holdType;
    input->m_swipeXEnabled = c.settings.swipeX;
    input->m_swipeYEnabled = c.settings.swipeY;

    std::vector<std::string> got;
    input->OnInputTapDownEvent.Subscribe([&](glm::vec2 p) { got.push_back(Vec("down", p)); });
    input->OnInputTapEvent.Subscribe([&](glm::vec2 p) { got.push_back(Vec("tap", p)); });
    input->OnInputHoldStartEvent.Subscribe([&](glm::vec2 p) { got.push_back(Vec("holdStart", p)); });
    input->OnInputHoldMoveEvent.Subscribe([&](glm::vec2 p) { got.push_back(Vec("hold", p)); });
    input->OnInputHoldStopEvent.Subscribe([&](glm::vec2 p) { got.push_back(Vec("holdStop", p)); });
    input->OnInputSwipeEvent.Subscribe([&](glm::vec2 d) { got.push_back(Vec("swipe", d)); });
    // The four direction events carry no vector. The swipe to the bottom is logged as "downward"
    // to keep it apart from the "down(x,y)" of a press.
    input->OnInputSwipeLeft.Subscribe([&] { got.push_back("left"); });
    input->OnInputSwipeRight.Subscribe([&] { got.push_back("right"); });
    input->OnInputSwipeUp.Subscribe([&] { got.push_back("up"); });
    input->OnInputSwipeDown.Subscribe([&] { got.push_back("downward"); });

    for (const Step& s : c.script) {
        if (s.phase) {
            // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void
            // and this one returns the list.
            EXPECT_TRUE(Input::QueueTouch(*s.phase, s.at.x, s.at.y)) << c.name;
        }
        // The first pass applies the touch just queued. Any further passes hold the finger where
        // it is, which is what makes a press long or a swipe slow.
        for (int i = 0; i < s.frames; ++i)
            scene.Frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(input->IsDown()) << c.name << ": every script ends released";
    return got;
}
} // namespace

// Each limit is met from the side that matters. (60,90) is about 108 px long but under 100 on both
// axes, so the generic swipe fires without a direction, while exactly 100 px on x still gives
// "right". Screen y grows upwards: 500 to 700 is "up". In the still hold, three frames give
// holdStart on the press, two hold(0,0), then holdStop before the tap on release.
TEST(InputGestures, TapsSwipesAndHoldsFromTouches)
{
    // Frames are 1/60 s: a press of N frames is released N frames after its Began frame.
    const std::vector<GestureCase> cases = {
        {"tap: 0.4 s, 6 px", {}, {{Down, {100, 100}, 24}, {Up, {106, 100}}}, {"down(100,100)", "tap(100,100)"}},
        {"too long for a tap: 0.6 s", {}, {{Down, {100, 100}, 36}, {Up, {100, 100}}}, {"down(100,100)"}},
        {"too far for a tap: 11 px", {}, {{Down, {100, 100}, 5}, {Up, {111, 100}}}, {"down(100,100)"}},
        {"diagonal tie goes horizontal",
         {},
         {{Down, {300, 300}, 10}, {Up, {420, 180}}},
         {"down(300,300)", "swipe(120,-120)", "right"}},
        {"long enough overall, too short on each axis",
         {},
         {{Down, {300, 300}, 10}, {Up, {360, 390}}},
         {"down(300,300)", "swipe(60,90)"}},
        {"left", {}, {{Down, {500, 500}, 10}, {Up, {350, 520}}}, {"down(500,500)", "swipe(-150,20)", "left"}},
        {"down", {}, {{Down, {500, 500}, 10}, {Up, {510, 300}}}, {"down(500,500)", "swipe(10,-200)", "downward"}},
        {"up", {}, {{Down, {500, 500}, 10}, {Up, {480, 700}}}, {"down(500,500)", "swipe(-20,200)", "up"}},
        {"exactly the minimum amplitude",
         {},
         {{Down, {0, 0}, 10}, {Up, {100, 0}}},
         {"down(0,0)", "swipe(100,0)", "right"}},
        {"too slow for a swipe: 2.1 s", {}, {{Down, {0, 0}, 126}, {Up, {300, 0}}}, {"down(0,0)"}},
        {"vertical swipes off: a steep swipe tests x only",
         {false, HoldType::DeltaFromPrevious, true, false},
         {{Down, {0, 0}, 10}, {Up, {30, 150}}},
         {"down(0,0)", "swipe(30,150)"}},
        {"horizontal swipes off: a flat swipe tests y only",
         {false, HoldType::DeltaFromPrevious, false, true},
         {{Down, {0, 0}, 10}, {Up, {200, -120}}},
         {"down(0,0)", "swipe(200,-120)", "downward"}},
        {"both directions off: only the generic swipe",
         {false, HoldType::DeltaFromPrevious, false, false},
         {{Down, {0, 0}, 10}, {Up, {200, 0}}},
         {"down(0,0)", "swipe(200,0)"}},
        {"hold still, delta from previous",
         {true, HoldType::DeltaFromPrevious},
         {{Down, {50, 60}, 3}, {Up, {50, 60}}},
         {"down(50,60)", "holdStart(50,60)", "hold(0,0)", "hold(0,0)", "holdStop(0,0)", "tap(50,60)"}},
        {"hold moving, delta from previous",
         {true, HoldType::DeltaFromPrevious},
         {{Down, {0, 0}}, {Move, {30, 0}}, {Move, {50, 10}}, {Up, {80, 10}}},
         {"down(0,0)", "holdStart(0,0)", "hold(30,0)", "hold(20,10)", "holdStop(30,0)"}},
        {"hold, delta from start",
         {true, HoldType::DeltaFromStart},
         {{Down, {0, 0}}, {Move, {30, 0}}, {Move, {50, 10}}, {Up, {80, 10}}},
         {"down(0,0)", "holdStart(0,0)", "hold(30,0)", "hold(50,10)", "holdStop(80,10)"}},
        {"hold, screen position",
         {true, HoldType::ScreenPosition},
         {{Down, {10, 20}}, {Move, {30, 40}}, {Up, {35, 40}}},
         {"down(10,20)", "holdStart(10,20)", "hold(30,40)", "holdStop(35,40)"}},
        {"virtual stick: clamped, and the centre is dragged after the finger",
         {true, HoldType::VirtualStick},
         {{Down, {100, 100}}, {Move, {200, 100}}, {Move, {140, 100}}, {Up, {140, 100}}},
         {"down(100,100)", "holdStart(100,100)", "hold(1,0)", "hold(-0.2,0)", "holdStop(-0.2,0)"}},
    };
    // The virtual stick's numbers fit a radius of 50 px. Moving from 100 to 200 clamps to 1 and
    // drags the centre to 150, so going back to 140 gives (140 - 150) / 50 = -0.2, although the
    // finger is still right of where it started.
    for (const GestureCase& c : cases)
        EXPECT_EQ(RunGesture(c), c.expected) << c.name;
}

TEST(InputGestures, OnlyTheFirstFingerIsFollowedAndAStrayReleaseIsIgnored)
{
    Time::Reset();
    Scene scene;
    InputSystem::For(scene);
    InputManager* input = nullptr;
    {
        Scene::BuildScope build(scene);
        input = scene.CreateObject("InputManager")->AddComponent<InputManager>();
    }
    int downs = 0;
    int taps = 0;
    input->OnInputTapDownEvent.Subscribe([&](glm::vec2) { ++downs; });
    input->OnInputTapEvent.Subscribe([&](glm::vec2) { ++taps; });
    // One frame after each queued touch applies it before the next is queued, so every check below
    // sees the effect of a single touch.
    auto frame = [&] { scene.Frame(1.0f / 60.0f); };

    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 10, 10, 0));
    frame();
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 500, 500, 1));
    frame();
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Ended, 500, 500, 1));
    frame();
    EXPECT_EQ(downs, 1) << "the second finger is ignored";
    // Finger 1 has just been lifted, yet finger 0 still holds the press. A release handled without
    // looking at the finger would already have cleared it.
    EXPECT_TRUE(input->IsDown());
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Ended, 10, 10, 0));
    frame();
    // Finger 0 is released three frames after its press, without moving, so its tap survives the
    // other finger's touches in between.
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(input->IsDown());

    // A touch that began before the component took part ends without a recorded press.
    input->SetEnabled(false);
    // This frame uses up the Began while the component is disabled, so after it is enabled again
    // only the Ended reaches it. Both counts must stay at 1.
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 10, 10));
    frame();
    input->SetEnabled(true);
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Ended, 10, 10));
    frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(taps, 1);
}
