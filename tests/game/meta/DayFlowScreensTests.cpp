// The day-flow screens on a small scene: the interstitial rules of the in-between and
// day-end screens, where they lead and when, and the VIP reward popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/DayEndView.h"
#include "game/meta/InBetweenPhasesView.h"
#include "game/meta/VIPRewardPopup.h"
#include "MetaTestScene.h"

using namespace MetaTest;

namespace {
using Placements = std::vector<std::string>;
}

// The placements are listed in the order they are asked for. The first is expected as soon as the
// screen opens, the full list once the screen has led on.
struct InterstitialCase {
    int day;
    bool rewardedReady;
    Placements inBetween;
    Placements dayEnd;
};

class DayFlowInterstitials : public ::testing::TestWithParam<InterstitialCase> {};

// Opens the in-between screen and then the day-end screen in one fixture, and looks at each just
// after opening, 0.1 s before its wait ends and 0.1 s after. The second half relies on the state
// the first half leaves behind.
TEST_P(DayFlowInterstitials, AreAskedForByDayNumberAndRewardedReadiness)
{
    const InterstitialCase& c = GetParam();
    Content content({{50, 100, 2}}, 3);
    Fixture f(content, c.day);
    f.Step();
    f.services.rewardedReady = c.rewardedReady;
    if (c.day == 1)
        f.states->ChangeState(GameState::MENU); // day 1 starts in its level; the screens read the day only
    f.gm->RegisterSelectedContract(f.gm->ActiveDay()->contracts[0], false);
    f.gm->LoadLevel();

    // Forgets the states announced during the set-up, so that the Broadcast check below answers
    // for the in-between screen alone.
    f.broadcast.clear();
    auto* inBetween = f.View<InBetweenPhasesView>();
    inBetween->Open({});
    // Guards the empty case, where c.inBetween[0] would read past the end. For day 2 just
    // "between_games_beginning" is expected here, and "between_games_end" joins it when the
    // transition is over.
    EXPECT_EQ(f.services.interstitials, c.inBetween.empty() ? Placements{} : Placements{c.inBetween[0]});
    f.Run(inBetween->m_transitionDuration - 0.1f);
    EXPECT_FALSE(f.Broadcast(GameState::LUGGAGES_SCAN_INTRO));
    // Crosses the end of the transition: duration - 0.1 + 0.2 lands 0.1 s past it.
    f.Run(0.2f);
    EXPECT_EQ(f.states->CurrentState(), GameState::LUGGAGES_SCAN_INTRO) << "leads into the next level's intro";
    EXPECT_EQ(f.services.interstitials, c.inBetween);

    // Drops the in-between placements, so that the day end is compared with its own list.
    f.services.interstitials.clear();
    auto* dayEnd = f.View<DayEndView>();
    dayEnd->Open({});
    EXPECT_EQ(f.services.interstitials, c.dayEnd.empty() ? Placements{} : Placements{c.dayEnd[0]});
    f.Run(DayEndView::kWait - 0.1f);
    // This is still the state the in-between screen led to, so it shows that the day end has not
    // moved on before its wait is over.
    EXPECT_EQ(f.states->CurrentState(), GameState::LUGGAGES_SCAN_INTRO);
    f.Run(0.2f);
    EXPECT_EQ(f.states->CurrentState(), GameState::MENU) << "the day end returns to the menu";
    EXPECT_EQ(f.services.interstitials, c.dayEnd);
}

// With a rewarded video ready, day 1 has no interstitials, day 2 has them around the in-between
// screen, and day 3 also around the day end. The day 5 row has no rewarded video ready and expects
// none on either screen.
INSTANTIATE_TEST_SUITE_P(Rules, DayFlowInterstitials,
                         ::testing::Values(InterstitialCase{1, true, {}, {}},
                                           InterstitialCase{
                                               2, true, {"between_games_beginning", "between_games_end"}, {}},
                                           InterstitialCase{3,
                                                            true,
                                                            {"between_games_beginning", "between_games_end"},
                                                            {"take_off_plane_beginning", "take_off_plane_end"}},
                                           InterstitialCase{5, false, {}, {}}));

TEST(DayEndScreen, StartsThePlanesTakeOffClipAtThreePointTwoSeconds)
{
    Content content({{50, 100, 2}});
    Fixture f(content, 2);
    GameObject* plane = f.scene.CreateObject("Plane");
    Animator* jet = plane->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>("Jet");
    // A second state beside the clip, so that being in JetPassenger means something.
    controller->AddState("Parked", 1.0f);
    controller->AddState("JetPassenger", 8.0f).SetLoop(false);
    jet->SetController(controller);
    auto* dayEnd = f.View<DayEndView>();
    // The fixture's view is given this plane by hand, before the first step and before the screen
    // opens.
    dayEnd->m_jetAnim = jet;
    f.Step();
    dayEnd->Open({});
    f.Step();
    const AnimatorStateInfo info = jet->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("JetPassenger"));
    // normalizedTime is a fraction of the clip, so it is multiplied by the length to get seconds:
    // 3.2 s of 8 s is 0.4. The tolerance leaves room for the frame stepped after Open.
    EXPECT_NEAR(info.normalizedTime * info.length, 3.2f, 0.05f);
}

TEST(VipRewardPopup, BlocksTheAnswersPaysOnlyARewardAndWaitsForItsGrowIn)
{
    Content content({{50, 100, 2}});
    Fixture f(content, 2);
    f.Step();
    auto* popup = f.View<VIPRewardPopup>();
    // The id set here is the one the video request later carries as "VIP_JEWEL".
    popup->SetVIPImage(ProductId::VIP_JEWEL);
    EXPECT_EQ(popup->m_currentId, ProductId::VIP_JEWEL);
    popup->SetVIPImage(ProductId::BANANA); // no picture: the image is emptied, the id kept
    EXPECT_EQ(popup->m_currentId, ProductId::VIP_JEWEL);

    // Turned on first, so that the false read after opening is the popup's doing.
    f.gm->SetAreButtonsInteractable(true);
    f.router->OpenViewAdditive(UIView::VIP_REWARD_POPUP);
    EXPECT_FALSE(f.gm->AreButtonsInteractable());
    EXPECT_EQ(popup->m_rewardedCoinsText->text(), "$500");
    // The click is ignored rather than kept for later: no video is asked for until the second
    // click, after the grow-in has had its 0.8 s.
    popup->OnRewardClick(); // during the grow-in: nothing
    EXPECT_TRUE(f.services.rewardedShown.empty());
    f.Run(0.8f);
    popup->OnRewardClick();
    ASSERT_EQ(f.services.rewardedShown.size(), 1u);
    EXPECT_EQ(f.services.rewardedShown[0], std::make_pair(std::string("passenger_vip"), std::string("VIP_JEWEL")));
    // The event is already there before the video is rewarded or dismissed, so it goes out with
    // the click.
    const auto* event = f.services.FindEvent("item_rare_vip");
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->inGame);
    EXPECT_EQ(event->params, ScreenServices::Params({{"id", 1801}, {"video_watched", 1}}));

    f.services.Dismiss("passenger_vip");
    EXPECT_TRUE(popup->m_bOpened) << "a dismissed video leaves the popup open";
    EXPECT_FLOAT_EQ(f.gm->GetMoney(), 0.0f);
    // A dismissed video must leave the popup ready for another click. The reward then pays 500
    // once, the amount on its label, gives the answer buttons back and closes the popup.
    popup->OnRewardClick();
    f.services.Reward("passenger_vip");
    EXPECT_FLOAT_EQ(f.gm->GetMoney(), 500.0f);
    EXPECT_TRUE(f.gm->AreButtonsInteractable());
    EXPECT_FALSE(f.router->IsAdditiveViewActive());
}
