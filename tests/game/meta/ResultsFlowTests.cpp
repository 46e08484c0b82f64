// The end of a level on the bag level's scene: the results screen (stars, score, coins, the
// interstitial rule, the ratio event, paying with and without the rewarded multiplier) and
// the unlock screen that follows it (the bar, the reveal, the grant and the hand-back).
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/levels/bags/LuggagesXrayManager.h"
// (after the headers its inline code needs)
#include "game/levels/BagLevelTestScene.h"
#include "game/core/UIManager.h"
#include "game/meta/ExtraCoinsView.h"
#include "game/meta/FailView.h"
#include "game/meta/InventoryCustomization.h"
#include "game/meta/PreNotationView.h"
#include "game/meta/ObjectsUnlockView.h"
#include "game/meta/ProgressionManager.h"
#include "game/meta/ScreenText.h"
#include "game/meta/SuccessView.h"
#include "game/meta/ScreenServicesStandIn.h"
#include "game/scene/ResultsScene.h"

namespace {
// Two templates with different contents, which the tests name in the order the bags should arrive.
// Play asks the level for the right verdict on each bag, so a row can mix them freely.
std::vector<BagTemplateData> Catalogue()
{
    return {TestBag("clean", {A(ProductId::TSHIRT), A(ProductId::JEANS)}),
            TestBag("weapon", {A(ProductId::KATANA), A(ProductId::BANANA)}, "duffel")};
}

// Builds a list entry. Looks leave `coins` at 0, and coin entries pass UNKNOWN as their ID. The
// separate Sprite object lets a test compare pictures by pointer.
UnlockData Entry(UnlockType type, CustomizationID id, int miniGames, int coins = 0)
{
    UnlockData d;
    d.type = type;
    d.itemID = id;
    d.coinsToGain = coins;
    d.miniGamesToUnlock = miniGames;
    d.itemSprite = std::make_shared<Sprite>();
    return d;
}

// The bag level's scene with the results and unlock screens, the progression manager and an
// equipment inventory of two gate looks.
class ResultsFlow {
public:
    // `row` names the catalogue bags in the order they come. Nothing is built yet: the screen
    // pointers below stay null until Build runs.
    explicit ResultsFlow(std::vector<std::string> row) : s(Catalogue(), std::move(row)) {}

    void Build(ProgressionData list)
    {
        // The callback adds the screens and managers while the level's scene is being built, so
        // they are wired before its first frame.
        s.Build([&](BagLevelTestScene& t) {
            GameObject* canvas = t.scene->Find("UICanvas");
            GameObject* managers = t.scene->Find("Managers");
            success = BuildSuccessView(canvas);
            unlock = BuildObjectsUnlockView(canvas);
            fail = BuildFailView(canvas);
            extraCoins = BuildExtraCoinsView(canvas);
            preNotation = BuildPreNotationView(canvas);
            // These three links make the router open the matching screen when the state changes.
            // The tests depend on them, since they change the state and then wait for the view.
            t.router->m_autolinkedViews.push_back({GameState::FAIL, UIView::FAIL});
            t.router->m_autolinkedViews.push_back({GameState::SUCCESS, UIView::SUCCESS});
            t.router->m_autolinkedViews.push_back({GameState::UNLOCKPROGRESSION, UIView::UNLOCKPROGRESSION});
            progression = managers->CreateChild("ProgressionManager")->AddComponent<ProgressionManager>();
            // The manager takes over the list here, before it starts, because start-up already
            // reads it to pick the current entry.
            progression->m_progressionData = std::move(list);
            inventory = managers->CreateChild("InventoryCustomization")->AddComponent<InventoryCustomization>();
            GameObject* gates = t.scene->CreateObject("Gates");
            // The objects are named after their IDs, which is how a test finds "Gates/GATE_1" to
            // see whether the look is worn.
            for (CustomizationID id : {CustomizationID::GATE_START, CustomizationID::GATE_1})
                inventory->m_gates.push_back({id, false, {Ref<GameObject>(gates->CreateChild(EnumName(id)))}, {}});
        });
    }

    // Plays the level: `answers` holds one letter per bag, 'g' for a correct answer, 'b' for
    // a wrong one; then waits for the results screen to be open.
    void Play(const std::string& answers)
    {
        ASSERT_TRUE(s.EnterPlay());
        for (std::size_t i = 0; i < answers.size(); ++i) {
            // The first bag can be judged as soon as play begins. Later answers wait until the
            // level is ready for one again.
            if (i > 0) {
                ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }));
            }
            // 'g' presses the level's own verdict and 'b' the opposite, so the letters mean right
            // and wrong, not accept and refuse. If the level gives no verdict, the bag counts as
            // acceptable.
            const bool acceptable = s.Level()->CurrentObjectIsAcceptable().value_or(true);
            ASSERT_TRUE(s.Press(answers[i] == 'g' ? acceptable : !acceptable));
        }
        // Being open is not enough: the buttons of the screen react once its group is
        // interactable, and the tests press them straight away.
        ASSERT_TRUE(s.StepUntil([&] { return success->IsOpened() && success->m_Group->interactable(); }, 8.0f));
    }

    std::string Label(AbstractView* view, const char* path) const
    {
        GameObject* o = view->gameObject()->Find(path);
        Text* text = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
    // Looks for the button on the named object itself, not on its children. The result is null for
    // a wrong path, and the tests use it without checking.
    Button* ButtonAt(AbstractView* view, const char* path) const
    {
        GameObject* o = view->gameObject()->Find(path);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    // An object under a hidden parent counts as hidden, even if it is switched on itself. A path
    // that leads nowhere also reads as not shown.
    bool Shown(AbstractView* view, const char* path) const
    {
        GameObject* o = view->gameObject()->Find(path);
        return o && o->activeInHierarchy();
    }

    // Declared before the scene, so it exists before the screens that listen to it and is
    // destroyed after them.
    ScreenServicesStandIn services;
    BagLevelTestScene s;
    SuccessView* success = nullptr;
    ObjectsUnlockView* unlock = nullptr;
    FailView* fail = nullptr;
    ExtraCoinsView* extraCoins = nullptr;
    PreNotationView* preNotation = nullptr;
    ProgressionManager* progression = nullptr;
    InventoryCustomization* inventory = nullptr;
};

// The gate's cost is the parameter. After it come 70 coins for 2 mini-games, then the endless 100
// coins for every 5.
ProgressionData GateThenCoins(int gateMiniGames)
{
    ProgressionData data;
    data.coinsSprite = std::make_shared<Sprite>();
    data.objectsToUnlock = {Entry(UnlockType::Gate, CustomizationID::GATE_1, gateMiniGames),
                            Entry(UnlockType::Coin, CustomizationID::UNKNOWN, 2, 70)};
    data.miniGamesToGainCoins = 5;
    data.coinsToGain = 100;
    return data;
}
} // namespace

// --- results ------------------------------------------------------------------------------

TEST(ResultsScreen, FinishingALevelShowsItsStarsScoreAndCoinsAndTheNextButtonPaysThemOnce)
{
    ResultsFlow f({"clean", "weapon", "clean", "clean"});
    f.Build(GateThenCoins(3));
    f.Play("gggb");

    EXPECT_EQ(f.s.level.result, 2) << "3 right then 1 wrong on 4 bags: progress 2";
    EXPECT_EQ(f.Label(f.success, "Score/FinalScore"), "3/4");
    EXPECT_EQ(f.s.level.resultMoney, 30.0f) << "(10 + 30) / 2 x 1.5, one level";
    EXPECT_EQ(f.Label(f.success, "Money/FinalMoney"), "+$30");
    EXPECT_EQ(f.Label(f.success, "Message"), "result_very_good") << "no translation table in this scene";
    EXPECT_EQ(f.success->m_backgroundImg->color(), f.success->m_veryGoodResultColor);
    // The purse still reads zero: the level's money is shown as a result but is not paid until a
    // button is pressed.
    EXPECT_EQ(f.Label(f.success, "SafeArea/Coins"), "$0");

    // The stars play one after the other: the third one missed.
    EXPECT_EQ(f.success->m_starImages[1]->sprite(), f.success->m_unvalidStarSprite) << "not played yet";
    // Long enough for the second star to play. The third has to keep its missed look, since the
    // result is 2.
    f.s.Step(0.8f);
    EXPECT_EQ(f.success->m_starImages[1]->sprite(), f.success->m_validStarSprite);
    EXPECT_EQ(f.success->m_starImages[2]->sprite(), f.success->m_unvalidStarSprite);
    EXPECT_TRUE(f.success->m_starThreeOff->gameObject()->activeSelf());

    // 3 right out of 4 gives 75, sent as the plain number and as a labelled string. Both are
    // strings, and their order is checked as well.
    const auto* ratio = f.services.FindEvent("mini_game_luggages_ratio");
    ASSERT_NE(ratio, nullptr);
    EXPECT_TRUE(ratio->inGame);
    ASSERT_EQ(ratio->params.Keys(), (std::vector<std::string>{"ratio", "ratio_str"}));
    EXPECT_EQ(ratio->params.Find("ratio")->Get<std::string>(), "75");
    EXPECT_EQ(ratio->params.Find("ratio_str")->Get<std::string>(), "ratio_75");
    EXPECT_TRUE(f.services.interstitials.empty()) << "no interstitial is ready";

    Button* next = f.ButtonAt(f.success, "BtNext");
    // The money is paid by the press itself, before the coin burst. The manager, the save and the
    // label on screen all show 30 with no frame in between.
    ASSERT_TRUE(next->Press());
    EXPECT_EQ(f.s.gm->GetMoney(), 30.0f);
    EXPECT_EQ(SaveManager::GetPlayerMoney(), 30.0f);
    EXPECT_EQ(f.Label(f.success, "SafeArea/Coins"), "$30");
    EXPECT_FALSE(next->Press()) << "both buttons are off once used";
    EXPECT_FALSE(f.success->rewardCoinsBtn->Press());
    f.services.Reward(SuccessView::REWARD_ID);
    EXPECT_EQ(f.s.gm->GetMoney(), 30.0f) << "a stray reward pays nothing more";

    // The coin burst plays out, then the 0.6 s crossfade enters the unlock screen.
    ASSERT_TRUE(f.success->m_moneyFx->isPlaying());
    // The wait covers the rest of the burst and the fade. The particles and the stars must be off
    // by then, so that the next opening starts fresh.
    ASSERT_TRUE(f.s.StepUntil([&] { return f.s.states->CurrentState() == GameState::UNLOCKPROGRESSION; }, 5.0f));
    EXPECT_FALSE(f.success->m_moneyFx->isPlaying());
    EXPECT_FALSE(f.success->m_starOneOn->gameObject()->activeSelf());
    ASSERT_TRUE(f.s.StepUntil([&] { return !f.s.fade->IsPlaying(); }, 1.0f));
    // Checked again once the whole transition is over, to show that no later step pays a second
    // time.
    EXPECT_EQ(f.s.gm->GetMoney(), 30.0f);
}

TEST(ResultsScreen, AReceivedMultiplyRewardPaysTheMultipliedCoinsOnceAndMovesOnByItself)
{
    ResultsFlow f({"clean", "clean"});
    f.Build(GateThenCoins(3));
    f.Play("gg");
    // With every answer right the contract's maximum is paid: 30 x 1.5 = 45. The two-star level in
    // the test above got the middle of the range instead.
    ASSERT_EQ(f.s.level.resultMoney, 45.0f);

    // Without a video the press still reaches the button, but nothing is requested and the button
    // stays usable, as the next press shows.
    f.services.rewardedReady = false;
    EXPECT_TRUE(f.success->rewardCoinsBtn->Press());
    EXPECT_TRUE(f.services.rewardedShown.empty()) << "no video ready: nothing happens";
    f.services.rewardedReady = true;
    ASSERT_TRUE(f.success->rewardCoinsBtn->Press());
    ASSERT_EQ(f.services.rewardedShown.size(), 1u);
    EXPECT_EQ(f.services.rewardedShown[0], (std::pair<std::string, std::string>{"multiply_coins", ""}));
    EXPECT_FALSE(f.ButtonAt(f.success, "BtNext")->Press()) << "off while the video plays";

    // Screens receive events for other placements too, so this one has to react to its own name
    // and leave its buttons locked for the rest.
    f.services.Dismiss("vip_contract");
    EXPECT_FALSE(f.ButtonAt(f.success, "BtNext")->interactable()) << "another screen's placement is ignored";
    f.services.Fail("multiply_coins");
    EXPECT_TRUE(f.ButtonAt(f.success, "BtNext")->interactable()) << "a failed video gives the buttons back";
    // The failure ended the first attempt, so a new one has to be started before a reward can
    // count.
    ASSERT_TRUE(f.success->rewardCoinsBtn->Press());

    f.services.Reward("multiply_coins");
    // The factor is read from the scene's game data, so the expected sum follows that setting and
    // does not repeat its value here.
    const float multiplied = 45.0f * static_cast<float>(f.s.data.successCoinsMultiplier);
    EXPECT_EQ(f.s.gm->GetMoney(), multiplied);
    EXPECT_EQ(f.Label(f.success, "Money/FinalMoney"), "+$" + NumberText(multiplied));
    f.services.Reward("multiply_coins");
    f.services.Dismiss("multiply_coins");
    EXPECT_EQ(f.s.gm->GetMoney(), multiplied) << "paid once";
    EXPECT_FALSE(f.ButtonAt(f.success, "BtNext")->interactable()) << "a late dismissal offers no second payment";
    // BtNext is never pressed successfully in this test; the reward alone starts the move to the
    // unlock screen.
    ASSERT_TRUE(f.s.StepUntil([&] { return f.s.states->CurrentState() == GameState::UNLOCKPROGRESSION; }, 5.0f));
    // Counted at the moment the state changes, before the next screen has opened, so a listener
    // left behind by the results screen would show.
    EXPECT_EQ(f.services.Listeners(), 0u) << "the results screen lets go when it closes";
    ASSERT_TRUE(f.s.StepUntil([&] { return f.unlock->IsOpened(); }, 2.0f));
    EXPECT_EQ(f.services.Listeners(), 1u) << "the unlock screen listens";
}

TEST(ResultsScreen, OnDayOneOnlyTheFirstLevelOfAContractMayShowAnInterstitial)
{
    ResultsFlow f({"clean"});
    f.Build(GateThenCoins(3));
    f.Play("g");
    // Switched on after Play, so the first opening of the results screen asked for nothing and the
    // cases below start from a known point.
    f.services.interstitialReady = true;
    // A null placement means that no interstitial is expected. Level indexes count from 0: day 1
    // allows index 0 with "tuto", and from day 2 the placement is "games" at the first level as
    // well as at later ones.
    const struct {
        int day, levelIndex;
        const char* placement;
    } cases[] = {{1, 0, "tuto"}, {1, 1, nullptr}, {1, 2, nullptr}, {2, 0, "games"}, {3, 2, "games"}};
    for (const auto& c : cases) {
        f.services.interstitials.clear();
        SaveManager::SetLevel(c.day);
        f.s.gm->SetCurrentLevelIndex(c.levelIndex);
        // Opening the screen again applies the rule to the new day and level index without playing
        // another level.
        f.success->Open({});
        if (c.placement)
            EXPECT_EQ(f.services.interstitials, std::vector<std::string>{c.placement}) << c.day << "/" << c.levelIndex;
        else
            EXPECT_TRUE(f.services.interstitials.empty()) << c.day << "/" << c.levelIndex;
    }
}

TEST(ResultsScreen, TheRatioIsRoundedToTheNearestPercentWithHalvesToEven)
{
    // Exact halves go to the even neighbour: 12.5 becomes 12, 37.5 becomes 38 and 62.5 becomes 62.
    // Others go to the nearest, so 77.8 becomes 78. The last case has no bags to check and must
    // give 0 rather than divide by zero.
    const struct {
        int score, toCheck, percent;
    } cases[] = {{7, 9, 78}, {1, 8, 12},  {3, 8, 38}, {5, 8, 62}, {1, 3, 33},
                 {2, 3, 67}, {4, 4, 100}, {0, 5, 0},  {1, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SuccessView::RatioPercent(c.score, c.toCheck), c.percent) << c.score << "/" << c.toCheck;
}

TEST(ResultsScreen, TheFailScreensRetryEndsTheContractOnceWithoutAdvancingTheDay)
{
    ResultsFlow f({"clean", "clean"});
    f.Build(GateThenCoins(3));
    ASSERT_TRUE(f.s.EnterPlay());
    ASSERT_TRUE(f.s.Press(true)); // one bag judged of two
    // The destination event is raised when the contract ends, so counting it shows how often the
    // retry button got through.
    int contractsEnded = 0;
    f.s.gm->OnDestinationChosen.Subscribe([&](Destination) { ++contractsEnded; });
    // The failure is forced through the state, with one of the two bags still to be judged.
    f.s.states->ChangeState(GameState::FAIL);
    ASSERT_TRUE(f.s.StepUntil([&] { return f.fail->IsOpened() && f.fail->m_Group->interactable(); }, 3.0f));
    // The score is given out of all the bags of the level, not out of those already judged.
    EXPECT_EQ(f.Label(f.fail, "Score/FinalScore"), "1/2");
    Button* retry = f.ButtonAt(f.fail, "SafeArea/RetryButton");
    ASSERT_TRUE(retry->Press());
    retry->Press(); // a second tap while the crossfade runs
    EXPECT_EQ(contractsEnded, 1) << "the contract ends once";
    ASSERT_TRUE(f.s.StepUntil([&] { return f.s.states->CurrentState() == GameState::DAY_END; }, 2.0f));
    EXPECT_EQ(SaveManager::GetLevel(), 1) << "a failed contract does not advance the day";
}

TEST(ResultsScreen, ThePopupsPayForTheVideoOnceAndRememberTheRatingChoice)
{
    ResultsFlow f({"clean"});
    f.Build(GateThenCoins(3));
    // One frame starts the scene. The popups need no finished level, so nothing is played.
    f.s.Frame();
    const float before = f.s.gm->GetMoney();

    // Popups are opened on top by their ID and do not go through a change of game state.
    f.s.router->OpenViewAdditive(UIView::EXTRA_COINS_POPUP);
    ASSERT_TRUE(f.s.StepUntil([&] { return f.extraCoins->m_Group->interactable(); }, 2.0f));
    EXPECT_EQ(f.Label(f.extraCoins, "Card/Amount"), "$100");
    Button* reward = f.ButtonAt(f.extraCoins, "Card/RewardButton");
    ASSERT_TRUE(reward->Press());
    // The button still accepts the second press, but only one request may reach the video service.
    ASSERT_TRUE(reward->Press());
    EXPECT_EQ(f.services.rewardedShown,
              (std::vector<std::pair<std::string, std::string>>{{"extra_coins", "extracoins"}}))
        << "one video at a time";
    f.services.Reward("multiply_coins");
    EXPECT_EQ(f.s.gm->GetMoney(), before) << "another placement pays nothing here";
    f.services.Reward("extra_coins");
    // Pays the same 100 that the card announces. The sum is compared with the money held before,
    // so it does not depend on the starting amount.
    EXPECT_EQ(f.s.gm->GetMoney(), before + 100.0f);
    f.services.Reward("extra_coins");
    EXPECT_EQ(f.s.gm->GetMoney(), before + 100.0f) << "the closed popup no longer listens";
    ASSERT_TRUE(f.s.StepUntil([&] { return !f.extraCoins->IsOpened(); }, 2.0f));

    // Each row holds the method behind one choice, the two saved flags it should leave, how often
    // the rate box is opened and the rating it reports. A null rating means that no event is sent
    // at all.
    const struct {
        void (PreNotationView::*choice)();
        bool shown, denied;
        int rateBoxes;
        const char* rating;
    } choices[] = {{&PreNotationView::ClosePreNotationPopup, false, false, 0, nullptr},
                   {&PreNotationView::CloseAndDisableNotationPopup, true, true, 0, "0"},
                   {&PreNotationView::DisplayRatePopup, true, false, 1, "1"}};
    for (const auto& c : choices) {
        // Starts from an empty store, so the flags saved by the previous choice cannot pass for
        // the result of this one.
        f.s.store.OpenInMemory();
        f.services.events.clear();
        f.services.rateBoxes = 0;
        f.s.router->OpenViewAdditive(UIView::PRE_NOTATION_POPUP);
        ASSERT_TRUE(f.s.StepUntil([&] { return f.preNotation->m_Group->interactable(); }, 2.0f));
        (f.preNotation->*c.choice)();
        ASSERT_TRUE(f.s.StepUntil([&] { return !f.preNotation->IsOpened(); }, 2.0f));
        EXPECT_EQ(SaveManager::GetPrepopupShown(), c.shown);
        EXPECT_EQ(SaveManager::GetRatingDenied(), c.denied);
        EXPECT_EQ(f.services.rateBoxes, c.rateBoxes);
        const auto* event = f.services.FindEvent("pre_popup_rating");
        if (!c.rating) {
            EXPECT_EQ(event, nullptr);
            // Closing the popup without a choice sends no event, so there are no parameters to
            // look at.
            continue;
        }
        ASSERT_NE(event, nullptr);
        EXPECT_FALSE(event->inGame);
        EXPECT_EQ(std::to_string(event->params.Find("rating")->Get<int>()), c.rating);
    }
}

// --- unlock progression -------------------------------------------------------------------

TEST(UnlockScreen, TheBarFillsLevelByLevelAndAFullBarRevealsTheItemWonByVideo)
{
    ResultsFlow f({"clean"});
    f.Build(GateThenCoins(3));
    f.Play("g");
    // The level just played already counts as one mini-game towards the gate.
    ASSERT_EQ(f.progression->MiniGamesDoneForNextUnlock(), 1);

    // The screen as it would open after each of the three levels the gate needs.
    const struct {
        // `done` includes the level just finished, so the bar starts one step lower and fills up
        // to it. For the gate's 3 mini-games, 1 runs from 0/3 to 1/3 and 2 from 1/3 to 2/3. 2/3 is
        // shown as 66%, cut off and not rounded up.
        int done;
        const char* before;
        const char* after;
    } steps[] = {{1, "0%", "33%"}, {2, "33%", "66%"}};
    for (const auto& step : steps) {
        SaveManager::SetMiniGamesDoneForNextUnlock(step.done);
        f.s.states->ChangeState(GameState::UNLOCKPROGRESSION);
        ASSERT_TRUE(f.s.StepUntil([&] { return f.unlock->IsOpened(); }, 3.0f));
        EXPECT_EQ(f.Label(f.unlock, "SafeArea/Percentage"), step.before);
        ASSERT_TRUE(f.s.StepUntil([&] { return f.Label(f.unlock, "SafeArea/Percentage") == step.after; }, 3.0f));
        EXPECT_FALSE(f.unlock->Revealed());
        // The next level's results, before this screen has handed back.
        f.s.states->ChangeState(GameState::SUCCESS);
        // Waits until the unlock screen is closed as well. Otherwise the next round could find it
        // still open from this one and read the old percentage.
        ASSERT_TRUE(f.s.StepUntil([&] { return f.success->IsOpened() && !f.unlock->IsOpened(); }, 3.0f));
    }
    EXPECT_EQ(SaveManager::GetObjectToUnlockIndex(), 0) << "a bar that was not full does not move the list";

    // 3 of 3 fills the bar, which this time leads on to the reveal.
    SaveManager::SetMiniGamesDoneForNextUnlock(3);
    f.s.states->ChangeState(GameState::UNLOCKPROGRESSION);
    ASSERT_TRUE(f.s.StepUntil([&] { return f.unlock->Revealed(); }, 6.0f));
    EXPECT_EQ(f.Label(f.unlock, "SafeArea/Percentage"), "100%");
    EXPECT_FALSE(f.Shown(f.unlock, "SafeArea/Bar"));
    EXPECT_FALSE(f.Shown(f.unlock, "SafeArea/ProgressionTextsParent/ProgressionText_1"));
    EXPECT_TRUE(f.Shown(f.unlock, "SafeArea/Reward/RewardImage"));
    EXPECT_EQ(f.unlock->m_objectUnlockedImg->sprite(), f.progression->GetCurrentObjectToUnlockSprite());
    // A look is offered for a video or can be skipped. The plain claim button belongs to coin
    // entries, as the next test shows.
    ASSERT_TRUE(f.s.StepUntil([&] { return f.Shown(f.unlock, "SafeArea/SkipButton"); }, 4.0f));
    EXPECT_TRUE(f.Shown(f.unlock, "SafeArea/VideoButton"));
    EXPECT_FALSE(f.Shown(f.unlock, "SafeArea/ClaimButton"));

    // Empties the record, so the first entry below is the video asked for here.
    f.services.rewardedShown.clear();
    ASSERT_TRUE(f.ButtonAt(f.unlock, "SafeArea/VideoButton")->Press());
    ASSERT_EQ(f.services.rewardedShown.size(), 1u);
    EXPECT_EQ(f.services.rewardedShown[0], (std::pair<std::string, std::string>{"lootbox", "GATE_1"}));
    // The event is sent when the video is requested, before any reward arrives, and already
    // reports video_watched as 1.
    const auto* unlockEvent = f.services.FindEvent("item_unlock");
    ASSERT_NE(unlockEvent, nullptr);
    EXPECT_FALSE(unlockEvent->inGame);
    EXPECT_EQ(unlockEvent->params.Find("id")->Get<std::string>(), "GATE_1");
    EXPECT_EQ(unlockEvent->params.Find("video_watched")->Get<int>(), 1);
    // Skipping is locked while the video is pending, so the same item cannot be settled twice.
    EXPECT_FALSE(f.ButtonAt(f.unlock, "SafeArea/SkipButton")->interactable());

    ASSERT_EQ(SaveManager::GetLevel(), 1);
    // One call does it all: the look is owned, chosen and shown, and the level is handed back to
    // the flow, which moves the day from 1 to 2. No frame runs before the checks.
    f.services.Reward("lootbox");
    EXPECT_TRUE(SaveManager::GetCustomizationUnlockStatus(CustomizationID::GATE_1));
    EXPECT_TRUE(SaveManager::GetIsCustomizationChosen(CustomizationID::GATE_1));
    EXPECT_TRUE(f.s.scene->Find("Gates/GATE_1")->activeSelf());
    // The hand-back: the contract's only level is over, so the flow ends the contract.
    EXPECT_EQ(SaveManager::GetLevel(), 2) << "GameManager::OnLevelEnded completed the contract";
    f.services.Reward("lootbox");
    EXPECT_EQ(SaveManager::GetLevel(), 2) << "a second reward hands back nothing more";

    ASSERT_TRUE(f.s.StepUntil([&] { return f.s.states->CurrentState() == GameState::DAY_END; }, 3.0f));
    // The list moves on as part of closing this screen, not with the grant, so the index is
    // checked after the close has finished.
    f.unlock->Close();
    ASSERT_TRUE(f.s.StepUntil([&] { return !f.unlock->IsOpened(); }, 3.0f));
    EXPECT_EQ(SaveManager::GetObjectToUnlockIndex(), 1) << "the full bar moves the list on when the screen closes";
    EXPECT_EQ(f.progression->MiniGamesDoneForNextUnlock(), 0);
    EXPECT_EQ(f.progression->GetCurrentObjectToUnlockData().coinsToGain, 70);
    // One more frame lets the removal of the track's objects take effect before the children are
    // counted.
    f.s.Frame();
    EXPECT_EQ(f.unlock->m_progressBarParent->childCount(), 0) << "the track is taken down";
}

TEST(UnlockScreen, AFullCoinEntryIsClaimedWithThePlainButton)
{
    ResultsFlow f({"clean"});
    ProgressionData data = GateThenCoins(3);
    // Without the gate, the coin entry becomes entry 0: 2 mini-games for 70 coins.
    data.objectsToUnlock.erase(data.objectsToUnlock.begin());
    f.Build(std::move(data));
    f.Play("g");
    // BtNext was not pressed after the level, so its money is not in this sum and the checks look
    // at the difference alone.
    const float before = f.s.gm->GetMoney();
    SaveManager::SetMiniGamesDoneForNextUnlock(2);
    f.s.states->ChangeState(GameState::UNLOCKPROGRESSION);
    // The claim button appears only after the bar has filled and the reveal has played, hence the
    // long limit.
    ASSERT_TRUE(f.s.StepUntil([&] { return f.Shown(f.unlock, "SafeArea/ClaimButton"); }, 8.0f));
    EXPECT_EQ(f.Label(f.unlock, "SafeArea/ProgressionTextsParent/ProgressionText_2"), "$70");
    EXPECT_FALSE(f.Shown(f.unlock, "SafeArea/VideoButton"));
    ASSERT_TRUE(f.ButtonAt(f.unlock, "SafeArea/ClaimButton")->Press());
    EXPECT_EQ(f.s.gm->GetMoney(), before + 70.0f);
    // A claim pays at once and switches the button off, so the second press is refused and the
    // money stays the same.
    EXPECT_FALSE(f.ButtonAt(f.unlock, "SafeArea/ClaimButton")->Press());
    EXPECT_EQ(f.s.gm->GetMoney(), before + 70.0f);
}

TEST(UnlockScreen, TheTrackShowsThreeEntriesSkippingLaterOnesAlreadyOwned)
{
    ResultsFlow f({"clean"});
    ProgressionData data;
    data.coinsSprite = std::make_shared<Sprite>();
    data.miniGamesToGainCoins = 4;
    data.coinsToGain = 100;
    const CustomizationID gates[] = {CustomizationID::GATE_1, CustomizationID::GATE_2, CustomizationID::GATE_BUNNY,
                                     CustomizationID::GATE_WOOD};
    const CustomizationID scanners[] = {CustomizationID::SCANNER_1, CustomizationID::SCANNER_2,
                                        CustomizationID::SCANNER_BUNNY, CustomizationID::SCANNER_WOOD};
    // Gates and scanners alternate: even indexes are gates costing 3, odd ones scanners costing 2.
    // That gives eight entries, 0 to 7, with GATE_BUNNY at 4 and SCANNER_BUNNY at 5.
    for (int i = 0; i < 4; ++i) {
        data.objectsToUnlock.push_back(Entry(UnlockType::Gate, gates[i], 3));
        data.objectsToUnlock.push_back(Entry(UnlockType::Scanner, scanners[i], 2));
    }
    f.Build(std::move(data));
    f.Play("g");

    SaveManager::SetObjectToUnlockIndex(4);
    SaveManager::SetCustomizationUnlocked(CustomizationID::SCANNER_BUNNY); // entry 5, bought elsewhere
    SaveManager::SetCustomizationUnlocked(CustomizationID::GATE_1);        // entry 0, long passed
    // In these cases the track starts at the index rounded down to a multiple of 3, so 4 and 5
    // both start at 3. Entry 5 is owned and still ahead, so 6 takes its place; the owned entry 0
    // lies before the track and changes nothing.
    EXPECT_EQ(ObjectsUnlockView::TrackEntries(*f.progression), (std::vector<int>{3, 4, 6}));
    SaveManager::SetObjectToUnlockIndex(5);
    EXPECT_EQ(ObjectsUnlockView::TrackEntries(*f.progression), (std::vector<int>{3, 4, 5})) << "the current one stays";
    // Entry 7 is the last one, so the third place goes to index 8, which stands for the endless
    // coins.
    SaveManager::SetObjectToUnlockIndex(7);
    EXPECT_EQ(ObjectsUnlockView::TrackEntries(*f.progression), (std::vector<int>{6, 7, 8})) << "past the end: coins";

    // The track built for index 4 with one of its three mini-games done: entry 3's dot on
    // and its icon passed (green); entry 4's first dot the big one, then its second off and
    // its icon ahead (grey); entry 6's two dots off and its icon grey.
    SaveManager::SetObjectToUnlockIndex(4);
    // The manager chose its entry at start-up, and writing the index to the store does not change
    // that choice. The entry and its requirement are therefore set by hand to match index 4.
    f.progression->m_uData = f.progression->GetUnlockAtIndex(4);
    f.progression->SetMiniGamesRequiredForNextUnlock(3);
    SaveManager::SetMiniGamesDoneForNextUnlock(1);
    f.s.states->ChangeState(GameState::UNLOCKPROGRESSION);
    ASSERT_TRUE(f.s.StepUntil([&] { return f.unlock->IsOpened(); }, 3.0f));
    // An entry takes one place per mini-game, the last of them being its icon. Entries 3, 4 and 6
    // cost 2, 3 and 3, which gives the eight places expected below.
    std::vector<std::string> track;
    for (const Ref<GameObject>& icon : f.unlock->m_progressBarIcons) {
        GameObject* o = icon.get();
        ASSERT_NE(o, nullptr);
        // rfind with position 0 tests whether the name begins with the prefix, so anything after
        // it does not matter.
        if (o->name().rfind("BigIndicator", 0) == 0) {
            track.push_back("big");
            continue;
        }
        // An entry's picture sits on a child called "Icon", while a dot carries the image itself.
        GameObject* holder = o->Find("Icon") ? o->Find("Icon") : o;
        const SpritePtr& sprite = holder->GetComponent<Image>()->sprite();
        ASSERT_TRUE(sprite);
        // Dots are recognised by comparing with the view's own sprite pointers; whatever is left
        // must be an entry icon and is recorded by its sprite's name.
        if (sprite == f.unlock->m_smallIndicatorOnSprite)
            track.push_back("on");
        else if (sprite == f.unlock->m_smallIndicatorOffSprite)
            track.push_back("off");
        else
            track.push_back(sprite->name); // the entry icons: "unlock_<kind>_<state>"
    }
    EXPECT_EQ(track, (std::vector<std::string>{"on", "unlock_scanner_green", "big", "off", "unlock_gate_grey", "off",
                                               "off", "unlock_gate_grey"}));
}
