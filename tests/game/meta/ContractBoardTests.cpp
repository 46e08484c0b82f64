// The contract board on a small scene: where the VIP contract goes and what it pays, the
// pages' plane sizes and ranges, paging, and accepting a normal or a VIP contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/ContractView.h"
#include "MetaTestScene.h"

using namespace MetaTest;

namespace {
std::string LabelAt(GameObject* page, const char* path)
{
    GameObject* o = page ? page->Find(path) : nullptr;
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// A null button counts as not interactable. An expected true therefore also proves that the button
// exists, while an expected false does not.
bool Interactable(const Ref<Button>& b) { return b && b->interactable(); }

// Opens the board of day 2 with the VIP chance `vipChance`, and lets its waiting screen
// pass.
void OpenBoard(Fixture& f, Content& content, float vipChance)
{
    // The chance has to be in place before Open. PayRangeOnNormalAndVipPages changes it between
    // two openings of one board and gets a normal page first, then a VIP page.
    content.game.vIPContractSpawnChance = vipChance;
    f.Step();
    // An ASSERT leaves just this helper, not the test that called it, and it needs a void return
    // type. After a failure here the caller still runs on with a board that was not opened.
    ASSERT_EQ(f.states->CurrentState(), GameState::MENU);
    f.contract->Open({});
    f.Run(1.6f);
}
} // namespace

// One row of the table below: the contracts as configured, the chance, and the board expected from
// them.
struct VipCase {
    std::vector<Content::ContractSpec> contracts;
    float chance;
    // {0, 2, 1} reads: page 0 shows configured contract 0, page 1 shows contract 2, and contract 1
    // has moved to the last page.
    std::vector<int> pageOrder; // configured index of the contract on each page
    bool vip;
};

class VipPlacement : public ::testing::TestWithParam<VipCase> {};

// Runs once per VipCase. It first checks which contract stands on which page, then checks the
// labels, tint, plane range and indicator of the pages against values worked out from the contract
// and the VIP flag.
TEST_P(VipPlacement, TheBestPaidContractIsTheLastPageAndPaysTheVipFactor)
{
    const VipCase& c = GetParam();
    // Declared before the fixture, so it is destroyed after it. The fixture is built on this
    // object, and the tests go on changing content.game while the fixture lives.
    Content content(c.contracts);
    Fixture f(content, 2);
    OpenBoard(f, content, c.chance);
    ContractView* board = f.contract;
    DayData* day = f.gm->ActiveDay();
    ASSERT_NE(day, nullptr);

    // Stops the test on a wrong page count, since the loops below index the board's lists up to
    // pageOrder.size().
    ASSERT_EQ(board->m_contracts.size(), c.pageOrder.size());
    for (std::size_t i = 0; i < c.pageOrder.size(); ++i)
        EXPECT_EQ(board->m_contracts[i], day->contracts[static_cast<std::size_t>(c.pageOrder[i])]) << "page " << i;
    EXPECT_EQ(board->m_hasVIP, c.vip);

    const std::size_t n = c.pageOrder.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* page = board->m_contractInfosList[i].get();
        // When a VIP contract is drawn it sits on the last page, so the page index and the case's
        // flag are enough to tell. With one contract, page 0 is that page.
        const bool vipPage = c.vip && i == n - 1;
        const Contract* contract = board->m_contracts[i];
        // The normal page pays 1.5 times the configured amount and the VIP page twice that. In the
        // first case the contract of 150 to 300 is the VIP one and must show 450 to 900, while the
        // contract of 50 to 100 shows 75 to 150.
        const float factor = 1.5f * (vipPage ? 2.0f : 1.0f);
        // The expected text goes through TranslationValue, so this checks the factor and not the
        // number format. The literal "$150" and "$300" in the next test pin the text itself.
        EXPECT_EQ(LabelAt(page, "Money/MinPayment"), "$" + TranslationValue(contract->MinMoney * factor).Text());
        EXPECT_EQ(LabelAt(page, "Money/MaxPayment"), "$" + TranslationValue(contract->MaxMoney * factor).Text());
        EXPECT_EQ(page->Find("VipText")->activeSelf(), vipPage) << "page " << i;
        const ContractView::PlaneSize size = ContractView::PlaneSizeOf(*contract, vipPage);
        EXPECT_EQ(page->Find("Money/MinPayment")->GetComponent<Text>()->color(), ContractView::PageTint(size));
        // The VIP flag is tested first because it overrides the plane's size: a VIP page shows the
        // VIP passenger range whatever its contract's size. A size that is neither Large nor
        // Medium falls through to the small range.
        const MinMaxInt range = vipPage                                   ? content.game.vipPlanePassengers
                                : size == ContractView::PlaneSize::Large  ? content.game.largePlanePassengers
                                : size == ContractView::PlaneSize::Medium ? content.game.mediumPlanePassengers
                                                                          : content.game.smallPlanePassengers;
        EXPECT_EQ(LabelAt(page, "ObjectsToScan/Text"), std::to_string(range.min) + " - " + std::to_string(range.max));
        // The board has just opened on page 0, so that is the one normal page with the active
        // sprite. The VIP page carries its own sprite even while another page is showing.
        EXPECT_EQ(board->m_indicators[i]->sprite(),
                  vipPage ? board->m_vipActivePageIndicator
                          : (i == 0 ? board->m_activePageIndicator : board->m_unactivePageIndicator));
    }
    EXPECT_EQ(Interactable(board->m_previousContractButton), false);
    // With a single contract both arrows are off. With more, the board opens on the first page,
    // where the way forward is the one open.
    EXPECT_EQ(Interactable(board->m_nextContractButton), n > 1);
}

// Chances of 1 and 0 take the luck out of the draw, so the rows can state a fixed result.
INSTANTIATE_TEST_SUITE_P(Board, VipPlacement,
                         ::testing::Values(
                             // the best moves to the end; the others keep their order
                             VipCase{{{50, 100, 1}, {150, 300, 3}, {80, 200, 2}}, 1.0f, {0, 2, 1}, true},
                             // two best of equal pay: the first of them is the VIP contract
                             VipCase{{{100, 300, 3}, {90, 300, 2}, {50, 100, 1}}, 1.0f, {1, 2, 0}, true},
                             // already last: nothing moves
                             VipCase{{{50, 100, 1}, {80, 200, 2}, {150, 300, 3}}, 1.0f, {0, 1, 2}, true},
                             // no VIP drawn: configured order, normal pay
                             VipCase{{{50, 100, 1}, {150, 300, 3}, {80, 200, 2}}, 0.0f, {0, 1, 2}, false},
                             // a single contract drawn VIP: one VIP page, no arrows
                             VipCase{{{100, 200, 2}}, 1.0f, {0}, true}));

TEST(ContractBoard, PayRangeOnNormalAndVipPages)
{
    Content content({{100, 200, 2}});
    Fixture f(content, 2);
    OpenBoard(f, content, 0.0f);
    GameObject* page = f.contract->m_contractInfosList[0].get();
    EXPECT_EQ(LabelAt(page, "Money/MinPayment"), "$150");
    EXPECT_EQ(LabelAt(page, "Money/MaxPayment"), "$300");
    f.contract->Close();
    f.Run(1.0f);
    // The pages are gone once the closing has run, so the page pointer taken above is no longer
    // valid and has to be fetched again after the next Open.
    EXPECT_TRUE(f.contract->m_contractInfosList.empty());

    content.game.vIPContractSpawnChance = 1.0f;
    f.contract->Open({});
    f.Run(1.6f);
    page = f.contract->m_contractInfosList[0].get();
    // 100 * 1.5 * 2 = 300, and 200 * 1.5 * 2 = 600 for the maximum below.
    EXPECT_EQ(LabelAt(page, "Money/MinPayment"), "$300");
    EXPECT_EQ(LabelAt(page, "Money/MaxPayment"), "$600");
    EXPECT_EQ(f.contract->m_destinationName->text(), "PARIS");
}

TEST(ContractBoard, FirstNextEndsTheHandTutorialAndPagingFollowsTheButtons)
{
    Content content({{50, 100, 1}, {80, 200, 2}, {150, 300, 3}});
    Fixture f(content, 2);
    // Set before the board opens, because the hand is expected to be visible as soon as OpenBoard
    // returns.
    SaveManager::SetContractTutorial(true);
    OpenBoard(f, content, 0.0f);
    ContractView* board = f.contract;
    EXPECT_TRUE(board->m_handTutoAnimator->gameObject()->activeSelf());
    // Called directly because the previous button is off on the first page. This way the limit
    // inside the method is tested, not the button's state.
    board->PreviousContract(); // nothing before the first page
    EXPECT_EQ(board->m_currentContractIndex, 0);
    // Goes through the button, so its link to the paging is covered as well. The stored tutorial
    // flag must be cleared by the press itself, before another frame runs.
    board->m_nextContractButton->Press();
    EXPECT_FALSE(SaveManager::GetContractTutorial());
    f.Run(0.5f);
    EXPECT_EQ(board->m_currentContractIndex, 1);
    EXPECT_TRUE(Interactable(board->m_previousContractButton));
    // Two calls with no frame between them: the first moves from page 1 to 2, the second must
    // leave the index at 2.
    board->NextContract();
    board->NextContract(); // nothing after the last page
    EXPECT_EQ(board->m_currentContractIndex, 2);
    EXPECT_FALSE(Interactable(board->m_nextContractButton));

    board->Close();
    f.Run(1.0f);
    board->Open({});
    f.Run(1.6f);
    // The flag cleared by the first press is stored, so a later opening keeps the hand hidden.
    EXPECT_FALSE(board->m_handTutoAnimator->gameObject()->activeSelf());
}

TEST(ContractBoard, ANormalContractLaunchesAtOnceWithoutAnInterstitialOnTheFirstOfTheRun)
{
    Content content({{50, 100, 1}, {80, 200, 2}});
    Fixture f(content, 2);
    // An interstitial is available from the start, so the empty list after the first contract
    // comes from the rule and not from a missing ad.
    f.services.interstitialReady = true;
    OpenBoard(f, content, 0.0f);
    f.contract->m_acceptButton->Press();
    EXPECT_TRUE(f.services.interstitials.empty()) << "the first contract of the run shows no interstitial";
    // No frame runs between the press and this check, so the state change must happen inside the
    // press.
    EXPECT_EQ(f.states->CurrentState(), GameState::LUGGAGES_SCAN_INTRO);
    EXPECT_FALSE(f.gm->IsVIPContract());
    EXPECT_EQ(f.gm->SelectedContract(), f.gm->ActiveDay()->contracts[0]);
    ASSERT_EQ(f.bagManager->loads.size(), 1u);

    // The next contract of the run: an interstitial comes first.
    f.states->ChangeState(GameState::MENU);
    f.contract->Close();
    f.Run(1.0f);
    f.contract->Open({});
    f.Run(1.6f);
    f.contract->AcceptContract();
    // Compares the whole list: one entry proves both that the second contract asked for an
    // interstitial and that the first did not.
    EXPECT_EQ(f.services.interstitials, std::vector<std::string>{"contract"});
}

TEST(ContractBoard, TheVipContractIsTakenByARewardedVideoAndADismissedVideoGivesTheBoardBack)
{
    Content content({{50, 100, 1}, {150, 300, 3}});
    Fixture f(content, 2);
    OpenBoard(f, content, 1.0f);
    ContractView* board = f.contract;
    // The 150 to 300 contract is the best paid of the two, so it is the VIP contract on the last
    // page, index 1.
    board->NextContract();
    ASSERT_TRUE(board->IsVIPPage(board->m_currentContractIndex));

    // Without a video ready, accepting must neither ask for one nor lock the board, or the player
    // would be stuck on it.
    f.services.rewardedReady = false;
    board->AcceptContract();
    EXPECT_TRUE(f.services.rewardedShown.empty());
    EXPECT_TRUE(board->interaction);

    f.services.rewardedReady = true;
    board->AcceptContract();
    ASSERT_EQ(f.services.rewardedShown.size(), 1u);
    EXPECT_EQ(f.services.rewardedShown[0], std::make_pair(std::string("vip_contract"), std::string()));
    // While the video runs the board is locked, with the accept and paging buttons off. The home
    // button stays on.
    EXPECT_FALSE(board->interaction);
    EXPECT_FALSE(Interactable(board->m_acceptButton));
    EXPECT_FALSE(Interactable(board->m_previousContractButton));
    EXPECT_TRUE(Interactable(board->m_homeButton));
    // The direct call goes past the disabled button, so it is the method's own lock that has to
    // refuse a second video.
    board->AcceptContract(); // locked while the video runs
    EXPECT_EQ(f.services.rewardedShown.size(), 1u);

    f.services.Dismiss("vip_contract");
    EXPECT_TRUE(board->interaction);
    // The dismissal turns all four buttons back on, so the player can try again or leave.
    for (const Ref<Button>* b :
         {&board->m_acceptButton, &board->m_nextContractButton, &board->m_previousContractButton, &board->m_homeButton})
        EXPECT_TRUE(Interactable(*b));

    board->AcceptContract();
    // Rewards are told apart by placement name. One for another placement must not launch the
    // contract, even while the board is waiting for its own.
    f.services.Reward("multiply_coins"); // another screen's video
    EXPECT_EQ(f.states->CurrentState(), GameState::MENU);
    f.services.Reward("vip_contract");
    EXPECT_EQ(f.states->CurrentState(), GameState::LUGGAGES_SCAN_INTRO);
    EXPECT_TRUE(f.gm->IsVIPContract());
    EXPECT_EQ(f.gm->SelectedContract(), f.gm->ActiveDay()->contracts[1]);

    board->Close();
    f.Run(1.0f);
    EXPECT_EQ(f.services.Listeners(), 0u) << "the board stops listening to rewards once closed";
}
