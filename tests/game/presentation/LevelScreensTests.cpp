// The screens a level goes through on the bag level's scene: the intros that lead on to the
// instructions, the clipboards and their one-time start button, the level HUD layout, and
// the workplace's scenery by destination.
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/levels/bags/LuggagesXrayManager.h"
// (after the headers its inline code needs)
#include "game/levels/BagLevelTestScene.h"
#include "game/meta/TranslationManager.h"
#include "game/presentation/InGameGraphs.h"
#include "game/presentation/InstructionsView.h"
#include "game/presentation/IntroPassengersView.h"
#include "game/presentation/LuggagesScanIntro.h"
#include "game/presentation/PassengerView.h"
#include "game/presentation/PassengersInstructionsView.h"
#include "game/scene/LevelViewsScene.h"

namespace {
// The bag level's scene (one bag level, day 1, Paris) with the level screens, an English
// translation table and the destination scenery.
class LevelScreens : public ::testing::Test {
protected:
    // One bag holding a single T-shirt; its id "clean" appears twice in the second argument.
    LevelScreens() : s({TestBag("clean", {A(ProductId::TSHIRT)})}, {"clean", "clean"}) {}

    void SetUp() override
    {
        // The content root outlives a single test, so the old one is kept for TearDown. Root and
        // language are both set before s.Build, so the TranslationManager added inside it starts
        // with them in place.
        previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(AS_CONTENT_DIR);
        Application::SetLanguageOverride("en");
        s.level.m_objectives = {"objective_no_weapons", "objective_no_fruits"};
        s.level.m_objectiveSprites = {std::make_shared<Sprite>(), std::make_shared<Sprite>()};
        // All three entries point at the same level object. Moving the level index therefore
        // changes the time on the clipboard but not the objectives: index 0 reads 08:00AM, 1 reads
        // 12:00PM and 2 reads 05:00PM.
        s.contract.levels = {&s.level, &s.level, &s.level}; // a contract of three bag levels
        tokyo.airport = Destination::TOKYO;
        s.data.destinationsList.push_back(DestinationData{Destination::TOKYO, &tokyo, 1.0f, 3});
        s.Build([this](BagLevelTestScene& t) {
            GameObject* canvas = t.scene->Find("UICanvas");
            t.scene->Find("Managers")->CreateChild("TranslationManager")->AddComponent<TranslationManager>();
            views = BuildLevelViews(canvas);
            // Ties each state to the view that belongs to it; the tests below mostly change the
            // state and wait for the view. Only the first entry spells out std::pair: it fixes the
            // element type, and the braced entries after it convert to that.
            for (auto [state, view] : {std::pair{GameState::LUGGAGES_SCAN_INTRO, UIView::LUGGAGES_SCAN_INTRO},
                                       {GameState::INSTRUCTIONS, UIView::INSTRUCTIONS},
                                       {GameState::PASSENGERS_INTRO, UIView::PASSENGERS_INTRO},
                                       {GameState::PASSENGERSINSTRUCTIONS, UIView::PASSENGERSINSTRUCTIONS},
                                       {GameState::PASSENGERS, UIView::PASSENGERS}})
                t.router->m_autolinkedViews.push_back({state, view});
            // BuildInGameGraphs is handed nothing but the scene, so the workplace has to be in it
            // by then.
            t.scene->CreateObject("World")->CreateChild("Workplace");
            graphs = BuildInGameGraphs(*t.scene);
            // Subscribed during the build, so state changes made by the first frame are recorded
            // too.
            t.states->OnGameStateChanged.Subscribe([this](GameState state) { entered.push_back(state); });
        });
    }

    void TearDown() override
    {
        Application::SetLanguageOverride("");
        Resources::SetContentRoot(previousRoot);
    }

    // Reads the clipboard's lines as the player sees them, after translation. Every line still
    // alive must have a Text below it, since the result is used unchecked.
    std::vector<std::string> ObjectiveLines() const
    {
        std::vector<std::string> lines;
        // A Ref turns null once its object is destroyed, so a destroyed line is skipped rather
        // than read.
        for (const Ref<GameObject>& line : views.bagInstructions->m_objectivesList)
            if (GameObject* g = line.get())
                lines.push_back(g->GetComponentInChildren<Text>(true)->text());
        return lines;
    }
    // Counts over the whole test, not since the last call: a second start of play is expected to
    // give 2, not 1.
    int Entered(GameState state) const { return static_cast<int>(std::count(entered.begin(), entered.end(), state)); }
    // Goes through the scenery of every country, so a result with one name also proves that the
    // others' objects are switched off.
    std::vector<std::string> ShownLandmarks() const
    {
        std::vector<std::string> shown;
        for (const CountryCusto& custo : graphs->m_countriesCustomization)
            for (const Ref<GameObject>& o : custo.destinationRelatedObjects)
                if (o->activeSelf())
                    shown.push_back(o->name());
        return shown;
    }

    std::filesystem::path previousRoot;
    // The destination list and the contract hold this object's address. It is declared before s,
    // so it is destroyed after it.
    AirportData tokyo;
    BagLevelTestScene s;
    LevelViewsScene views;
    InGameGraphs* graphs = nullptr;
    std::vector<GameState> entered;
};
} // namespace

TEST_F(LevelScreens, TheBagIntroLeadsToTheClipboardWhichStartsPlayOnceWithTheLevelsRules)
{
    // Day 1 starts in the first level's intro.
    s.Frame();
    ASSERT_EQ(s.states->CurrentState(), GameState::LUGGAGES_SCAN_INTRO);
    ASSERT_TRUE(views.bagIntro->IsOpened());
    // targetTimeForSkip is a point in time, so subtracting the present gives what is left of the
    // window. The tolerance leaves room for time that passed since the opening.
    EXPECT_NEAR(views.bagIntro->targetTimeForSkip - Time::time(), LuggagesScanIntro::kTapSkipWindow, 0.05f);
    // The two steps bracket the 0.3 s delay: 0.25 s is still too early, 0.35 s is past it.
    s.Step(0.25f);
    EXPECT_EQ(s.states->CurrentState(), GameState::LUGGAGES_SCAN_INTRO);
    s.Step(0.1f);
    EXPECT_EQ(s.states->CurrentState(), GameState::INSTRUCTIONS) << "0.3 s after the intro opened";

    ASSERT_TRUE(s.StepUntil([&] { return views.bagInstructions->IsOpened(); }, 2.0f));
    // "objective_no_fruits" reads "NO FRUIT", so the text comes from the translation table and not
    // from the key.
    EXPECT_EQ(ObjectiveLines(), (std::vector<std::string>{"NO WEAPONS", "NO FRUIT"}));
    EXPECT_EQ(views.bagInstructions->m_clipboardDaytime->text(), "DAY 1 08:00AM");
    // Being opened is not taken as being ready for input; the press waits for the group.
    ASSERT_TRUE(s.StepUntil([&] { return views.bagInstructions->m_Group->interactable(); }, 2.0f));

    Button* start = views.bagInstructions->m_clipboardButton.get();
    ASSERT_TRUE(start->Press());
    EXPECT_FALSE(start->Press());
    // The first press also left the button refusing input. Enabling it by hand gets past that, so
    // the count below tests whether the action itself is gone.
    start->SetInteractable(true);
    start->Press();
    EXPECT_EQ(Entered(GameState::LUGGAGES_SCAN), 1) << "the first press removed the action";

    // A later opening makes its lines afresh for the level of the time.
    ASSERT_TRUE(s.StepUntil([&] { return !views.bagInstructions->IsOpened(); }, 2.0f));
    // The last of the three levels, which puts the clock at 05:00PM.
    s.gm->SetCurrentLevelIndex(2);
    views.bagInstructions->Open({});
    s.Frame();
    // Two in the list and two under the parent: the first opening's lines are left in neither,
    // otherwise there would be four.
    EXPECT_EQ(ObjectiveLines().size(), 2u);
    EXPECT_EQ(views.bagInstructions->m_objectivesParent->childCount(), 2);
    EXPECT_EQ(views.bagInstructions->m_clipboardDaytime->text(), "DAY 1 05:00PM");
    ASSERT_TRUE(s.StepUntil([&] { return views.bagInstructions->m_Group->interactable(); }, 2.0f));
    // Opening again gave the button its action back, for one more press.
    ASSERT_TRUE(start->Press());
    EXPECT_EQ(Entered(GameState::LUGGAGES_SCAN), 2);
}

TEST_F(LevelScreens, ThePassengerIntroAndClipboardLeadIntoThePassengerHud)
{
    ASSERT_TRUE(s.StepUntil([&] { return views.bagInstructions->IsOpened(); }, 2.0f)); // day 1 settles
    // The save's level gives the day and the level index the time, hence "DAY 2 12:00PM" below.
    SaveManager::SetLevel(2);
    s.gm->SetCurrentLevelIndex(1);
    s.states->ChangeState(GameState::PASSENGERS_INTRO);
    ASSERT_TRUE(s.StepUntil([&] { return views.passengersIntro->IsOpened(); }, 2.0f));
    EXPECT_NEAR(views.passengersIntro->targetTimeForSkip - Time::time(), IntroPassengersView::kTapSkipWindow, 0.05f);
    // Nothing is tapped here: the intro has to move on by itself within a second.
    ASSERT_TRUE(s.StepUntil([&] { return s.states->CurrentState() == GameState::PASSENGERSINSTRUCTIONS; }, 1.0f));
    ASSERT_TRUE(s.StepUntil([&] { return views.passengersInstructions->m_Group->interactable(); }, 3.0f));
    EXPECT_EQ(views.passengersInstructions->m_clipboardDaytime->text(), "DAY 2 12:00PM");
    Button* start = views.passengersInstructions->m_clipboardButton.get();
    ASSERT_TRUE(start->Press());
    EXPECT_FALSE(start->Press());
    EXPECT_EQ(Entered(GameState::PASSENGERS), 1);

    PassengerView* hud = views.passengersHud;
    ASSERT_TRUE(s.StepUntil([&] { return hud->IsOpened(); }, 2.0f));
    // The HUD's layout gives the HUD every child it looks up.
    EXPECT_TRUE(hud->m_starProgressBar);
    EXPECT_TRUE(hud->m_correctSideFeedback && hud->m_failSideFeedback && hud->m_errorSpottedFeedback &&
                hud->m_rejectFailFeedback);
    // The HUD splits into two texts what the clipboard shows as one.
    EXPECT_EQ(hud->m_dayText->text(), "2");
    EXPECT_EQ(hud->m_timeText->text(), "12:00PM");
    EXPECT_TRUE(hud->m_skipBtn->activeSelf()) << "the skip button is offered from day 2 on";
    EXPECT_FALSE(hud->m_moneyParticleSystem->isPlaying());
    hud->PlayMoneyFeedback();
    EXPECT_TRUE(hud->m_moneyParticleSystem->isPlaying());
    // Opened a second time while the burst runs, so that there is something to stop.
    hud->Open({});
    EXPECT_FALSE(hud->m_moneyParticleSystem->isPlaying()) << "opening stops the burst";
}

TEST_F(LevelScreens, TheDestinationSceneryFollowsTheChosenContractOnlyOnTheWayOutOfTheBoard)
{
    s.Frame();
    EXPECT_EQ(ShownLandmarks(), std::vector<std::string>{"Landmark_PARIS"}) << "day 1: the tutorial's destination";
    ASSERT_EQ(graphs->m_countriesCustomization.size(), 8u);

    // Leaves day 1, which uses the tutorial's destination whatever the contract says.
    SaveManager::SetLevel(2);
    s.contract.Airport = &tokyo;
    // The contract already points at Tokyo, yet the scenery stays. The same state is entered again
    // below, and only the state before it differs.
    s.states->ChangeState(GameState::LUGGAGES_SCAN_INTRO);
    EXPECT_EQ(ShownLandmarks(), std::vector<std::string>{"Landmark_PARIS"}) << "not from the contract board";
    s.states->ChangeState(GameState::CONTRACT);
    s.states->ChangeState(GameState::LUGGAGES_SCAN_INTRO);
    EXPECT_EQ(ShownLandmarks(), std::vector<std::string>{"Landmark_TOKYO"});

    // Back to the menu from the board: the last destination visited (index 0, Paris).
    SaveManager::SetLastDestinationVisited(0);
    // The contract still says Tokyo, so Paris can only come from the last destination visited.
    s.states->ChangeState(GameState::CONTRACT);
    s.states->ChangeState(GameState::MENU);
    EXPECT_EQ(ShownLandmarks(), std::vector<std::string>{"Landmark_PARIS"});
}
