// The view framework on a small scene: a view's appearance and disappearance, the message
// popup, the crossfade and the tap that skips an intro.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/StateManager.h"
#include "game/levels/InputManager.h"
#include "game/meta/AbstractView.h"
#include "game/meta/DrawnPicture.h"
#include "game/meta/MessageView.h"
#include "game/meta/UIFadeTransition.h"
#include "game/scene/CanvasScene.h"
#include "game/scene/UiBuilder.h"

namespace {
// One step is 1/60 s, so waits convert to frame counts by multiplying by 60: 0.2 s is 12 frames
// and 0.5 s is 30.
constexpr float kFrame = 1.0f / 60.0f;

// Fixture holding one scene with the managers, a plain view, a message view and, on a second
// canvas, the cover image with its fade. The objects are created through the scene, so the
// pointers kept here are not deleted by the fixture.
class ViewFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Restarts the frame counter for each test; the exact "opened@1" expected further down
        // depends on it.
        Time::Reset();
        InputSystem::For(scene);
        UISystem::For(scene);
        // The scope stays open until SetUp returns, so everything below is built inside it and the
        // test body starts after it has ended.
        Scene::BuildScope build(scene);
        GameObject* managers = scene.CreateObject("Managers");
        states = managers->CreateChild("StateManager")->AddComponent<StateManager>();
        input = managers->CreateChild("InputManager")->AddComponent<InputManager>();
        Canvas* canvas = UiBuilder::AddCanvas(scene, "UICanvas");
        view = UiBuilder::AddView<AbstractView>(canvas->gameObject(), "Intro", UIView::LUGGAGES_SCAN_INTRO);
        message = BuildMessageView(canvas->gameObject());
        Canvas* fadeCanvas = UiBuilder::AddCanvas(scene, "TransitionCanvas", kTransitionSortingOrder);
        cover = fadeCanvas->gameObject()->AddComponent<Image>();
        fade = fadeCanvas->gameObject()->AddComponent<UIFadeTransition>();
        fade->m_color = Color::Black();
        // The transition canvas starts disabled, the same state a finished fade is expected to
        // leave it in.
        fadeCanvas->SetEnabled(false);
        // Each entry carries the frame it came on, so a test can check the order, the number and
        // the timing of the events from one list.
        view->OnViewOpened.Subscribe([this] { events.push_back("opened@" + std::to_string(Time::frameCount())); });
        view->OnViewClosed.Subscribe([this] { events.push_back("closed@" + std::to_string(Time::frameCount())); });
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            scene.Frame(kFrame);
    }
    float Alpha() const { return view->m_Group->alpha(); }
    // Asks the transition rather than the image's alpha: the crossfade test expects true straight
    // after the call, before any frame has run.
    bool CoverShown() const { return fade->IsPlaying(); }
    // Uses up one frame for the touch-down and leaves the release queued, so the caller's next
    // Step delivers it. The function returns void because ASSERT_TRUE needs that, and a failed
    // assertion leaves Tap, not the test that called it.
    void Tap(glm::vec2 at = {300, 300})
    {
        ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, at.x, at.y));
        Step();
        ASSERT_TRUE(Input::QueueTouch(TouchPhase::Ended, at.x, at.y));
    }

    Scene scene;
    StateManager* states = nullptr;
    InputManager* input = nullptr;
    AbstractView* view = nullptr;
    MessageView* message = nullptr;
    Image* cover = nullptr;
    UIFadeTransition* fade = nullptr;
    std::vector<std::string> events;
};
} // namespace

TEST_F(ViewFrameworkTest, AViewStartsHiddenFadesInNonInteractiveAndFadesOutInteractive)
{
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(view->m_Group->interactable());

    // The wait takes 12 frames and the fade 30. After 11 frames (0.18 s) the view must still be
    // transparent; after 27 (0.45 s) it is about halfway through the fade, and the wide 0.3 to 0.8
    // range leaves room for the curve; after 47 (0.78 s) both are over.
    view->m_fadingTime = 0.5f;
    view->m_timeBeforeAppearance = 0.2f;
    view->Open({});
    EXPECT_TRUE(view->IsOpened());
    EXPECT_TRUE(view->gameObject()->activeSelf());
    Step(11); // the wait before appearing
    EXPECT_EQ(Alpha(), 0.0f);
    Step(16);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.8f);
    EXPECT_FALSE(view->m_Group->interactable()) << "not interactive while appearing";
    Step(20);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(view->m_Group->interactable());
    ASSERT_EQ(events.size(), 1u);

    // Ten frames are a third of the fade-out. A closing view counts as opened until its fade has
    // ended, which the 40 frames in total (0.67 s against 0.5 s) allow for.
    view->Close();
    Step(10);
    EXPECT_TRUE(view->IsOpened());
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_TRUE(view->m_Group->interactable()) << "still interactive while fading out";
    Step(30);
    EXPECT_FALSE(view->IsOpened());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(view->m_Group->blocksRaycasts());
    ASSERT_EQ(events.size(), 2u);
    // Compares the name without its frame number, since this test does not fix the exact closing
    // frame. The size assertion above guards the index.
    EXPECT_EQ(events[1].substr(0, 7), "closed@");
}

TEST_F(ViewFrameworkTest, AViewWithoutFadingTimeSnapsInAndStaysOpaqueUntilItCloses)
{
    view->m_fadingTime = 0.0f;
    // With no fade the closing consists of this wait alone: 0.25 s is 15 frames, so the view must
    // be opaque and open through frame 14 and gone by frame 16, with no alpha in between.
    view->m_timeAfterDisappearance = 0.25f;
    view->Open({});
    EXPECT_EQ(Alpha(), 0.0f);
    Step(); // a wait of 0 lasts one frame
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"opened@1"});

    view->Close();
    for (int i = 0; i < 14; ++i) {
        Step();
        ASSERT_EQ(Alpha(), 1.0f) << "frame " << i;
        ASSERT_TRUE(view->IsOpened());
    }
    Step(2);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(view->IsOpened());
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(ViewFrameworkTest, CloseWhileAppearingEndsClosedAndInactive)
{
    // Six frames are 0.1 s, so the close arrives while the view is still appearing under its
    // default times. The second block of 60 frames would reveal a leftover appearance routine
    // raising the alpha again.
    view->Open({});
    Step(6);
    view->Close();
    Step(60);
    EXPECT_FALSE(view->IsOpened());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(Alpha(), 0.0f);
    Step(60);
    EXPECT_EQ(Alpha(), 0.0f) << "nothing of the appearance runs after the close";
}

TEST_F(ViewFrameworkTest, MessageShowsItsTextAndReopeningRestartsTheCountdown)
{
    message->m_displayTime = 1.0f;
    message->Open(std::string("Bag checked"));
    EXPECT_EQ(message->gameObject()->Find("SafeArea/Panel/Text")->GetComponent<Text>()->text(), "Bag checked");
    Step(42); // 0.7 s
    // Opening an already open message replaces the text and starts a new countdown. Had the first
    // one survived, it would have started the close 0.3 s after this call.
    message->Open(std::string("Second notice"));
    Step(48); // 1.5 s after the first opening, 0.8 s after the second
    EXPECT_TRUE(message->IsOpened()) << "the first countdown was cancelled";
    Step(18); // 1.1 s after the second: the close started at 1.0 s
    EXPECT_TRUE(message->IsOpened()) << "fading out";
    Step(30);
    EXPECT_FALSE(message->IsOpened());

    // The parameter's type is checked at run time: an int compiles, but the call logs an error and
    // the label keeps the text of the last valid opening.
    message->Open(42);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "the parameter must be a text"));
    EXPECT_EQ(message->gameObject()->Find("SafeArea/Panel/Text")->GetComponent<Text>()->text(), "Second notice");
}

TEST_F(ViewFrameworkTest, CrossfadeHalvesItsDurationAndDefaultsToOneSecond)
{
    // For 0.6 s each half is 0.3 s, or 18 frames, so the end comes at 18 + 1 + 18 = 37. A negative
    // duration selects the default of one second: 30 + 1 + 30 = 61.
    struct Case {
        float duration;
        int coverFrames; // frames until the middle callback
        int totalFrames; // frames until the end callback
    };
    // The middle comes after half the duration; one frame passes covered before uncovering.
    for (const Case c : {Case{0.6f, 18, 37}, Case{-1.0f, 30, 61}}) {
        // Minus one means not called yet. Frames are counted from start because the frame counter
        // runs on from one case to the next.
        int middleAt = -1;
        int endAt = -1;
        const int start = Time::frameCount();
        fade->PlayCrossfade([&] { middleAt = Time::frameCount() - start; }, [&] { endAt = Time::frameCount() - start; },
                            c.duration);
        EXPECT_TRUE(CoverShown());
        // Eighty frames outlast the longer case (61), so both callbacks have run before the locals
        // they capture by reference go out of scope.
        for (int i = 0; i < 80; ++i) {
            Step();
            if (Time::frameCount() - start == c.coverFrames - 1) {
                EXPECT_LT(cover->color().a, 1.0f) << "still covering just before the middle (d = " << c.duration << ")";
            }
        }
        EXPECT_EQ(middleAt, c.coverFrames) << "d = " << c.duration;
        EXPECT_NEAR(endAt, c.totalFrames, 1) << "d = " << c.duration;
        EXPECT_FALSE(CoverShown()) << "the canvas is disabled at the end";
        EXPECT_EQ(cover->color().a, 0.0f);
    }
}

TEST_F(ViewFrameworkTest, ANewCrossfadeCancelsTheRunningOneWithItsCallbacks)
{
    std::vector<std::string> calls;
    // No duration is given, so the middle would come at frame 30. After 20 frames the screen is
    // partly covered and neither callback has run.
    fade->PlayCrossfade([&] { calls.push_back("first middle"); }, [&] { calls.push_back("first end"); });
    Step(20);
    const float covered = cover->color().a;
    EXPECT_GT(covered, 0.3f);
    fade->PlayCrossfade([&] { calls.push_back("second middle"); }, [&] { calls.push_back("second end"); }, 0.6f);
    // Two seconds are longer than either crossfade, so a callback of the cancelled one would have
    // turned up in the list by now.
    Step(120);
    EXPECT_EQ(calls, (std::vector<std::string>{"second middle", "second end"}));
    EXPECT_FALSE(CoverShown());
}

TEST_F(ViewFrameworkTest, AViewLeftUnderTheCrossfadeIsGoneWhenTheScreenUncoversOnItsUsualTime)
{
    view->m_fadingTime = 0.5f;
    view->Open({});
    Step(40);
    ASSERT_EQ(Alpha(), 1.0f);
    int closedAt = -1;
    bool middle = false;
    // The close begins at the middle, when the cover is opaque. The view must turn transparent
    // before the cover does, yet stay open for as long as its ordinary fade-out lasts.
    fade->PlayCrossfade([&] {
        middle = true;
        view->Close();
    });
    for (int i = 0; i < 120 && closedAt < 0; ++i) {
        Step();
        // The old view may be visible only while the cover is opaque, so this is checked on each
        // frame from the middle until the view closes.
        if (middle && cover->color().a < 1.0f && view->IsOpened()) {
            ASSERT_EQ(Alpha(), 0.0f) << "frame " << i << ": the old screen shows through the uncovering";
        }
        if (!view->IsOpened())
            closedAt = i;
    }
    // Middle at 0.5 s (frame 30), then the usual half-second fade-out.
    EXPECT_GE(closedAt, 58);
    // The loop index starts at 0, so the middle falls at about 29 and the close 30 frames later,
    // near 59; the bounds allow a few frames around that.
    EXPECT_LE(closedAt, 62);

    // Without a crossfade the view fades out as before.
    view->Open({});
    // Ten frames into a 30-frame fade-out leave the view partly transparent, which shows that the
    // instant hiding above belongs to closing under a cover.
    Step(40);
    view->Close();
    Step(10);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 1.0f);
}

TEST_F(ViewFrameworkTest, FadeInStartsCoveredAndUncovers)
{
    fade->PlayFadeIn();
    EXPECT_TRUE(CoverShown());
    EXPECT_EQ(cover->color().a, 1.0f);
    // Fourteen frames (0.23 s) still lie in the covered part; by frame 34 (0.57 s) the uncovering
    // must be complete and the transition finished.
    Step(14);
    EXPECT_EQ(cover->color().a, 1.0f) << "covered for half the fade duration";
    Step(20);
    EXPECT_EQ(cover->color().a, 0.0f);
    EXPECT_FALSE(CoverShown());
}

TEST_F(ViewFrameworkTest, TheFirstTapOfTheSkipWindowSpeedsTimeUpOnce)
{
    view->Open({});
    view->StartCoroutine(view->WaitForTapSkip(30.0f));
    // The end of the window is an absolute game time and is already set when StartCoroutine
    // returns, before any frame.
    const float windowEnd = view->targetTimeForSkip;
    EXPECT_FLOAT_EQ(windowEnd, Time::time() + 30.0f);
    Step(6);
    Tap();
    EXPECT_EQ(Time::timeScale(), AbstractView::kSkipTimeScale) << "the tap-down starts the skip at once";
    // The next frame still runs at the skip's scale, so game time advances by kFrame times
    // kSkipTimeScale; the frame after it restores the normal scale.
    const float before = Time::time();
    Step();
    EXPECT_NEAR(Time::time() - before, kFrame * AbstractView::kSkipTimeScale, 1e-3f);
    Step();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Step(3);
    // Makes sure that the sped-up frame did not carry game time past the window, as otherwise the
    // second tap would prove nothing.
    ASSERT_LT(Time::time(), windowEnd);
    Tap(); // still inside the window
    EXPECT_EQ(Time::timeScale(), 1.0f) << "only the first tap counts";
    Step(3);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ViewFrameworkTest, ATapAfterTheSkipWindowDoesNothing)
{
    view->Open({});
    view->StartCoroutine(view->WaitForTapSkip(0.5f));
    // The window of 0.5 s is 30 frames, so this tap comes about ten frames too late.
    Step(40);
    Tap();
    Step();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // A view closed during its window stops the window's routine; a later tap must still
    // be ignored.
    view->StartCoroutine(view->WaitForTapSkip(0.5f));
    view->CloseComplete();
    Step(40);
    Tap();
    Step();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ViewFrameworkTest, TheSkipKeepsRunningAfterTheViewIsDeactivated)
{
    view->Open({});
    view->StartCoroutine(view->WaitForTapSkip(1.1f));
    Step(3);
    Tap();
    ASSERT_EQ(Time::timeScale(), AbstractView::kSkipTimeScale);
    // Closing in mid-skip is the risky moment: if the view's own routine had to restore the time
    // scale, the game would stay sped up.
    view->CloseComplete(); // deactivates the view: its own routines stop
    Step(2);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the skip runs on a manager, so the time scale comes back";
}

// A picture the renderer draws from its name is drawn at the size it is shown, so a 100 x 100
// sprite shown in a wide frame is neither blown up nor squashed; a picture file and no picture
// are shown as they are.
TEST(DrawnPicture, ANamedPictureTakesTheSizeOfItsFrameAndAFileKeepsItsOwn)
{
    // The two sprites differ in that only the second has a texture set; both keep the default size
    // of 100 x 100.
    auto named = std::make_shared<Sprite>();
    named->name = "success_paris";
    auto file = std::make_shared<Sprite>();
    file->name = "emoji_1f381";
    file->texture = "emoji:1f381";
    const SpritePtr sizedNamed = DrawnPicture::DrawnAt(named, {780.0f, 520.0f});
    ASSERT_NE(sizedNamed, nullptr);
    EXPECT_EQ(sizedNamed->name, "success_paris");
    EXPECT_EQ(sizedNamed->size, glm::vec2(780.0f, 520.0f));
    // The resized picture is a separate sprite, so other users of the shared one keep its size.
    // The calls below hand back the very pointer they were given, because these cases need no
    // resizing.
    EXPECT_EQ(named->size, glm::vec2(100.0f, 100.0f)) << "the content's sprite is left as it is";
    EXPECT_EQ(DrawnPicture::DrawnAt(file, {780.0f, 520.0f}), file);
    EXPECT_EQ(DrawnPicture::DrawnAt(nullptr, {780.0f, 520.0f}), nullptr);
    EXPECT_EQ(DrawnPicture::DrawnAt(named, {0.0f, 0.0f}), named) << "a frame not laid out yet";
}
