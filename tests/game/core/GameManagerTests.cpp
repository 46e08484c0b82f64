// The flow controller on a small scene: start-up and the first launch, the days past the
// list, the light of a level, the destination unlocks, the end of a contract, money, the
// pacing of a level with its interstitial rule, the analytics of a level and the skip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/AirportData.h"
#include "game/core/BagLevelData.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerServices.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/levels/CameraManager.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"
#include "game/toolkit/QuorvelToolkit.h"

namespace {
// Simulated time moves in steps of this size whenever a test calls scene->Frame, so a duration
// asked of Run is rounded to whole frames and time checks need a tolerance of a frame or two.
constexpr float kFrame = 1.0f / 60.0f;

// The bag level manager with its level content replaced by a record of the calls.
class FakeBagLevelManager : public LuggagesScanLevelManager {
public:
    // Nothing is spawned here: the pointer is recorded so that tests can compare levels by
    // identity, and the base class still gets its current level data. The judged count goes back
    // to 0 on each load, so a test that wants judged objects must set m_numberOfObjectsChecked
    // after LoadLevel, not before.
    void LoadLevel(LevelData* level) override
    {
        loads.push_back(level);
        SetCurrentLevelData(level);
        NumberToCheck = 3;
        m_numberOfObjectsChecked = 0;
    }
    void Unload() override { ++unloads; }
    // Returning false stands for a level that keeps control of its own buttons; the flow is then
    // expected neither to enable them at a stop nor to show an interstitial.
    bool AutoInteractableButtons() override { return autoButtons; }

    std::vector<LevelData*> loads;
    int unloads = 0;
    bool autoButtons = true;
};

// Stands in for the ads, analytics and passport services and records what the flow asks of them.
// It is a member of the fixture and not of the scene, so records pile up over repeated Build
// calls; a test that counts entries clears the list first.
struct RecordingServices final : GameManagerServices {
    struct Call {
        std::string what; // "start", "complete", "custom"
        std::string name; // level type, success flag or event name
        FlowEventParams params;
    };
    // The answer is a plain field, false by default, so a test decides at which moment a rewarded
    // video becomes available.
    bool IsRewardedReady() override { return rewardedReady; }
    void ShowRewarded(const std::string& placement, const std::string& detail) override
    {
        // The video is merely noted. No reward follows by itself; the test plays the payout by
        // calling OnRewardReceived with the placement it chooses.
        rewarded.emplace_back(placement, detail);
    }
    void ShowInterstitial(const std::string& placement) override { interstitials.push_back(placement); }
    void SubscribeRewardReceived(GameManager& gm) override { subscriber = &gm; }
    // The argument is ignored and the slot simply emptied. This fits repeated Build calls, because
    // the old scene is destroyed before the next GameManager is created and can subscribe.
    void UnsubscribeRewardReceived(GameManager&) override { subscriber = nullptr; }
    void LogEventProgressionStart(const std::string& levelType, const FlowEventParams& p) override
    {
        calls.push_back({"start", levelType, p});
    }
    void LogEventProgressionComplete(bool success, const FlowEventParams& p) override
    {
        calls.push_back({"complete", success ? "true" : "false", p});
    }
    void LogCustomEvent(const std::string& eventName, bool inGame, const FlowEventParams& p) override
    {
        // The inGame flag is folded into the kind of the call, so a check for "custom" also proves
        // that the event was sent as an in-game one.
        calls.push_back({inGame ? "custom" : "custom-out-of-game", eventName, p});
    }
    void SetDestinationsVisited() override { ++passportRefreshes; }

    bool rewardedReady = false;
    std::vector<std::pair<std::string, std::string>> rewarded;
    std::vector<std::string> interstitials;
    std::vector<Call> calls;
    GameManager* subscriber = nullptr;
    int passportRefreshes = 0;
};

// Hand-made configuration: `days` days of `contractsPerDay` contracts of `levels` bag levels,
// and one destination per entry of `daysToUnlock`.
struct Content {
    // GameData, DayData and Contract link to each other through raw pointers, while the unique_ptr
    // vectors below own the objects. Each object sits on the heap, so the links stay valid when
    // those vectors grow.
    GameData game;
    std::vector<std::unique_ptr<DayData>> days;
    std::vector<std::unique_ptr<Contract>> contracts;
    std::vector<std::unique_ptr<BagLevelData>> levels;
    std::vector<std::unique_ptr<AirportData>> airports;

    // Builds the days in order, so contracts is a flat list in which contract c of day d sits at d
    // * contractsPerDay + c. With Content(3, 2, 2, ...), contracts[2] is the first contract of the
    // second day. The destinations take their city from a fixed table of five, so daysToUnlock may
    // hold at most five entries.
    Content(int dayCount, int contractsPerDay, int levelCount, const std::vector<int>& daysToUnlock)
    {
        game.conveyorBeltSpeed = 2.0f;
        game.showTimeOnFail = 1.25f;
        // The position in this table is also the position in destinationsList, which is what the
        // saved destination index counts. With {0, 0, 2, 1, 1}, GIZA is entry 2 and needs two
        // days, and TOKYO is entry 3 and needs one.
        const Destination cities[] = {Destination::NY, Destination::PARIS, Destination::GIZA, Destination::TOKYO,
                                      Destination::MOSCOW};
        for (std::size_t i = 0; i < daysToUnlock.size(); ++i) {
            auto airport = std::make_unique<AirportData>();
            airport->airport = cities[i];
            // The red part differs per city (0.1, 0.2, 0.3 and so on) and each sprite is a texture
            // of its own, so a check on the sky tint or the city texture fails if the flow applies
            // another destination's look.
            airport->cityColor = Color(0.1f * static_cast<float>(i + 1), 0.2f, 0.3f, 1.0f);
            airport->inGameSprite = std::make_shared<Texture2D>("city" + std::to_string(i));
            game.destinationsList.push_back(
                {cities[i], airport.get(), 1.0f + 0.1f * static_cast<float>(i), daysToUnlock[i]});
            airports.push_back(std::move(airport));
        }
        for (int d = 0; d < dayCount; ++d) {
            auto day = std::make_unique<DayData>();
            day->fileName = "days/day" + std::to_string(d) + ".json";
            for (int c = 0; c < contractsPerDay; ++c) {
                auto contract = std::make_unique<Contract>();
                for (int l = 0; l < levelCount; ++l) {
                    auto level = std::make_unique<BagLevelData>();
                    // The name encodes day, contract and level, for example "levels/d1c0l1" for
                    // the second level of the first contract of days[1], so that every level has a
                    // distinct name.
                    level->fileName =
                        "levels/d" + std::to_string(d) + "c" + std::to_string(c) + "l" + std::to_string(l);
                    contract->levels.push_back(level.get());
                    levels.push_back(std::move(level));
                }
                day->contracts.push_back(contract.get());
                contracts.push_back(std::move(contract));
            }
            game.daysList.push_back(day.get());
            days.push_back(std::move(day));
        }
    }

    // Finds a day by identity and gives -1 for a pointer that isn't in the list, null included.
    // The random-day test relies on this: its lower bound of 1 rejects -1 as well as the tutorial.
    int DayIndex(const DayData* day) const
    {
        for (std::size_t i = 0; i < days.size(); ++i)
            if (days[i].get() == day)
                return static_cast<int>(i);
        return -1;
    }
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved values go to a store that belongs to this one test, so each test begins with an
        // empty save. It has to be attached before a test writes its starting day or money.
        PlayerPrefs::SetStore(&store);
        Time::Reset();
        Random::InitState(1);
        // The log is shared by the whole process. Remembering how much was already written keeps a
        // warning from an earlier test from satisfying Logged in this one.
        logCursor = Log::TotalWritten();
    }
    void TearDown() override
    {
        // The scene goes first, while the in-memory store is still attached and the fixture
        // members captured by its event handlers still exist.
        scene.reset();
        PlayerPrefs::SetStore(nullptr);
        // The time scale is global, so a test that left it changed would slow or stop the
        // simulated time of the next one.
        Time::SetTimeScale(1.0f);
    }

    // The flow's scene on `content`; `withToolkit` adds a service toolkit that is not
    // initialised yet. Runs the first frame (the Start hooks).
    void Build(Content& content, bool withToolkit = false)
    {
        // The new scene replaces and destroys the former one, after which the raw pointers of the
        // previous Build are dead. The code below assigns them again, and the two lists must be
        // emptied because they're filled by appending.
        scene = std::make_unique<Scene>();
        clouds.clear();
        broadcast.clear();
        {
            // The whole scene is created and wired inside this scope, and the frame that runs the
            // Start hooks comes after it. GameManager therefore finds its services, data and
            // hierarchy references already set when it starts.
            Scene::BuildScope build(*scene);
            GameObject* managers = scene->CreateObject("Managers");
            states = managers->CreateChild("StateManager")->AddComponent<StateManager>();
            if (withToolkit)
                toolkit = managers->CreateChild("QuorvelToolkit")->AddComponent<QuorvelGames::QuorvelToolkit>();

            GameObject* main = scene->CreateObject("Main Camera");
            main->SetTag("MainCamera");
            main->AddComponent<Camera>();
            main->AddComponent<CameraBrain>();
            GameObject* vcams = scene->CreateObject("VirtualCameras");
            VirtualCamera* scanCam = vcams->CreateChild("CM_BagScan")->AddComponent<VirtualCamera>();
            VirtualCamera* homeCam = vcams->CreateChild("CM_Home")->AddComponent<VirtualCamera>();
            cameras = managers->CreateChild("CameraManager")->AddComponent<CameraManager>();
            cameras->m_virtualCameras = vcams;
            // Two states have a camera of their own. The link for LUGGAGES_SCAN matters most:
            // entering that state switches the camera, and the switch is what starts the first
            // belt movement.
            cameras->m_autolinkedCameras = {{GameState::LUGGAGES_SCAN, scanCam}, {GameState::MENU, homeCam}};

            GameObject* world = scene->CreateObject("World");
            home = world->CreateChild("Home");
            checkIn = world->CreateChild("CheckIn");
            bag = world->CreateChild("Bag");
            passenger = world->CreateChild("Passenger");
            bagManager = bag->CreateChild("LevelManager")->AddComponent<FakeBagLevelManager>();
            scanFx = bag->CreateChild("ScanFx");
            // The x scale is 2 and not 1 so that a test can tell whether the effect opens to its
            // own size or just to a default of 1.
            scanFx->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
            belt = bag->CreateChild("Belt");
            for (int i = 0; i < 2; ++i)
                clouds.push_back(world->CreateChild("Cloud" + std::to_string(i)));

            gm = managers->CreateChild("GameManager")->AddComponent<GameManager>();
            gm->SetServices(&services);
            gm->m_gameData = &content.game;
            gm->scanFxParent = scanFx;
            gm->m_luggagesScanLevelManager = bagManager;
            gm->m_noonLightColor = noon;
            gm->m_afternoonLightcolor = afternoon;
            for (GameObject* c : clouds)
                gm->m_clouds.emplace_back(c);
            gm->m_cityBackgroundMaterial = city;
            gm->m_backgroundGeneralMaterial = general;
            gm->m_skyMaterial = sky;
            gm->m_homeHierarchy = home;
            gm->m_checkLuggagesHierarchy = checkIn;
            gm->m_scanLuggagesHierarchy = bag;
            gm->m_scanPassengersHierarchy = passenger;
            // Subscribed before the first frame, so states entered during start-up are recorded
            // too. Without this, a menu that flashed by on the first launch would go unnoticed.
            states->OnGameStateChanged.Subscribe([this](GameState s) { broadcast.push_back(s); });
        }
        scene->Frame(kFrame);
    }

    void Run(float seconds)
    {
        // Rounding to the nearest frame avoids losing one to float error: 0.5 s gives 30 frames
        // and 1.1 s gives 66.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            scene->Frame(kFrame);
    }
    // Tells whether a state was entered at some point since Build, even if the flow has left it
    // again; CurrentState alone can't show that.
    bool Broadcast(GameState s) const
    {
        for (GameState b : broadcast)
            if (b == s)
                return true;
        return false;
    }
    bool Logged(LogLevel level, const std::string& fragment) const
    {
        // The search works on a copy of the mark, so logCursor itself stays where SetUp put it and
        // each query covers all lines since the start of the test.
        std::size_t cursor = logCursor;
        for (const LogLine& line : Log::TakeSince(cursor))
            if (line.level == level && line.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }
    static int Day() { return SaveManager::GetLevel(); }

    // Being a member, the store outlives each scene of a test. Tests that build several scenes in
    // a loop call DeleteAll, or the save of one case would leak into the next.
    PrefsStore store; // in memory
    std::size_t logCursor = 0;
    std::unique_ptr<Scene> scene;
    RecordingServices services;
    StateManager* states = nullptr;
    QuorvelGames::QuorvelToolkit* toolkit = nullptr;
    CameraManager* cameras = nullptr;
    GameManager* gm = nullptr;
    FakeBagLevelManager* bagManager = nullptr;
    GameObject *home = nullptr, *checkIn = nullptr, *bag = nullptr, *passenger = nullptr;
    GameObject* scanFx = nullptr;
    GameObject* belt = nullptr;
    std::vector<GameObject*> clouds;
    const Color noon = Color(0.9f, 0.95f, 1.0f, 1.0f);
    const Color afternoon = Color(1.0f, 0.7f, 0.5f, 1.0f);
    MaterialPtr city = Material::Create("Unlit/Texture", "City");
    MaterialPtr general = Material::Create("Unlit/Color", "General");
    MaterialPtr sky = Material::Create("Particles/Alpha Blended", "Sky");
    std::vector<GameState> broadcast;
};
} // namespace

// The save is empty, which counts as day 1. The flow must hold on the splash until the toolkit
// reports ready, and then skip both the menu and the contract board.
TEST_F(GameManagerTest, FirstLaunchWaitsForTheToolkitThenGoesStraightToTheFirstLevelsIntro)
{
    Content content(3, 2, 2, {0, 0, 1});
    Build(content, true);
    EXPECT_EQ(states->CurrentState(), GameState::SPLASH) << "the toolkit is not ready yet";
    EXPECT_TRUE(bagManager->loads.empty());
    EXPECT_EQ(SaveManager::GetDestinationIndex(), 2) << "the head entries that need no days";
    EXPECT_TRUE(SaveManager::GetDestinationVisited(Destination::PARIS));
    EXPECT_FALSE(SaveManager::GetDestinationVisited(Destination::GIZA));

    // No frame runs between this call and the checks, so the flow must react within the toolkit's
    // completion event and go all the way to the level intro at once.
    toolkit->Init();
    EXPECT_EQ(states->CurrentState(), GameState::LUGGAGES_SCAN_INTRO);
    EXPECT_FALSE(Broadcast(GameState::MENU)) << "no menu on the tutorial day";
    EXPECT_FALSE(Broadcast(GameState::CONTRACT)) << "no contract board either";
    ASSERT_EQ(gm->ActiveDay(), content.days[0].get());
    EXPECT_EQ(gm->ActiveDay()->indexOfChosenContract, 0);
    ASSERT_EQ(bagManager->loads.size(), 1u);
    EXPECT_EQ(bagManager->loads[0], content.contracts[0]->GetSortedLevels()[0]);
    EXPECT_FALSE(gm->FirstSessionDay());
    EXPECT_FALSE(gm->AreButtonsInteractable());
    EXPECT_TRUE(bag->activeSelf());
    EXPECT_FALSE(home->activeSelf() || checkIn->activeSelf() || passenger->activeSelf()) << "bag scenery only";
    EXPECT_EQ(services.passportRefreshes, 1);
    EXPECT_EQ(services.subscriber, gm) << "the skip reward is listened to from the start";

    toolkit->OnInitComplete.Raise();
    EXPECT_EQ(bagManager->loads.size(), 1u) << "a second report does not restart the day";
}

TEST_F(GameManagerTest, ALaterDayStartsOnTheMenuWithTheHallOnly)
{
    // Days count from 1 while the list counts from 0, so day 3 is days[2], the last entry that is
    // still taken in order.
    SaveManager::SetLevel(3);
    Content content(3, 2, 2, {0, 0, 1});
    Build(content);
    EXPECT_EQ(states->CurrentState(), GameState::MENU);
    // A missing toolkit isn't fatal: the flow warns and goes on without waiting. This is why the
    // other tests can build the scene without one.
    EXPECT_TRUE(Logged(LogLevel::Warning, "no service toolkit in the scene"));
    EXPECT_EQ(gm->ActiveDay(), content.days[2].get());
    EXPECT_TRUE(home->activeSelf());
    EXPECT_FALSE(bag->activeSelf() || checkIn->activeSelf() || passenger->activeSelf());
    EXPECT_TRUE(bagManager->loads.empty()) << "the menu loads the day, not a level";
}

// Once the day number passes the list, each LoadDay draws an entry. With 3 days just entries 1 and
// 2 qualify; the first draw must be 1, since the last entry is left out, and from there the ban on
// repeats forces 2, 1, 2 and so on. The longer lists and the different seeds exercise real
// choices.
TEST_F(GameManagerTest, DaysPastTheListAreDrawnAtRandomNeverTheTutorialNorTwiceInARow)
{
    struct Case {
        int days;
        uint32_t seed;
    };
    const Case cases[] = {{3, 1}, {3, 2}, {3, 99}, {5, 1}, {5, 7}, {5, 12345}, {8, 3}, {8, 2024}};
    for (const Case& c : cases) {
        SCOPED_TRACE("days " + std::to_string(c.days) + ", seed " + std::to_string(c.seed));
        store.DeleteAll();
        // Written after DeleteAll, which would erase it, and before Build, which reads it. Two
        // past the end puts a list of 3 at day 5, so the very first load is already a draw.
        SaveManager::SetLevel(c.days + 2);
        Content content(c.days, 1, 1, {0});
        // Seeded right before Build because start-up makes the first draw. Seeding later would
        // leave drawn[0] dependent on the generator's earlier state.
        Random::InitState(c.seed);
        Build(content);
        std::vector<int> drawn{content.DayIndex(gm->ActiveDay())};
        for (int i = 0; i < 60; ++i) {
            gm->LoadDay();
            drawn.push_back(content.DayIndex(gm->ActiveDay()));
        }
        EXPECT_LT(drawn[0], c.days - 1) << "the first draw leaves the last entry out";
        std::set<int> seen;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_GE(drawn[i], 1) << "entry 0 (the tutorial) never repeats";
            ASSERT_LT(drawn[i], c.days);
            if (i > 0) {
                ASSERT_NE(drawn[i], drawn[i - 1]) << "draw " << i;
            }
            seen.insert(drawn[i]);
        }
        // The draws number 61 in all, the one of Build and 60 more, so even the longest list, with
        // 7 eligible entries, has ample chance to show each of them.
        EXPECT_EQ(static_cast<int>(seen.size()), c.days - 1) << "every other entry comes up";
    }
}

TEST_F(GameManagerTest, TheThirdLevelOfAContractTurnsToAfternoonWithoutClouds)
{
    Content content(1, 1, 3, {0, 0});
    Build(content);
    const Contract* contract = content.contracts[0].get();
    // An ASSERT, because the next checks read the colour and sprite through this pointer and would
    // crash on null.
    ASSERT_NE(contract->Airport, nullptr) << "the day gave the contract a destination";
    EXPECT_EQ(general->color(), noon);
    EXPECT_EQ(sky->GetColor("_TintColor"), contract->Airport->cityColor);
    EXPECT_EQ(city->GetTexture("_MainTex"), contract->Airport->inGameSprite);

    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE("level index " + std::to_string(index));
        // LoadLevel picks both the level and the light from the current index, so the index must
        // be set first. Indexes 0 and 1 keep the noon colour and the clouds; index 2 changes to
        // the afternoon colour and hides the clouds.
        gm->SetCurrentLevelIndex(index);
        gm->LoadLevel();
        EXPECT_EQ(general->color(), index >= 2 ? afternoon : noon);
        for (GameObject* c : clouds)
            EXPECT_EQ(c->activeSelf(), index < 2);
        EXPECT_EQ(bagManager->loads.back(), content.contracts[0]->GetSortedLevels()[static_cast<std::size_t>(index)]);
    }
}

// The first two entries need no days, so the saved index starts at 2 and GIZA, which needs 2, is
// next. Each contract has a single level, so one CompleteLevel(true) finishes it.
TEST_F(GameManagerTest, ADestinationNeedingTwoDaysUnlocksOnTheThirdCompletionAndIsForcedNext)
{
    Content content(5, 3, 1, {0, 0, 2, 1, 1});
    Build(content);
    ASSERT_EQ(SaveManager::GetDestinationIndex(), 2);
    std::vector<Destination> chosen;
    gm->OnDestinationChosen.Subscribe([&chosen](Destination d) { chosen.push_back(d); });

    // The unlock is tested against the days already counted. Completions 1 and 2 raise the counter
    // to 1 and 2; the third finds 2 reached, unlocks the city, moves the index from 2 to 3 and
    // sets the counter back to 0.
    const int counters[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("completion " + std::to_string(i + 1));
        // Read before the call, because completing the contract may change what is selected.
        const Destination played = gm->SelectedContract()->Airport->airport;
        gm->CompleteLevel(true);
        EXPECT_EQ(Day(), i + 2);
        EXPECT_EQ(SaveManager::GetDaysDoneForNextDestinationUnlock(), counters[i]);
        EXPECT_EQ(SaveManager::GetDestinationIndex(), i < 2 ? 2 : 3);
        EXPECT_EQ(SaveManager::GetForceDestination(), i == 2);
        // The save keeps the position in destinationsList and not the enum value, hence the
        // conversion.
        EXPECT_EQ(SaveManager::GetLastDestinationVisited(), content.game.GetDestinationIndex(played));
        ASSERT_EQ(chosen.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(chosen.back(), played);
        EXPECT_EQ(states->CurrentState(), GameState::DAY_END);
        EXPECT_TRUE(passenger->activeSelf()) << "DAY_END shows the passenger scenery";
        states->ChangeState(GameState::MENU); // the day-end screen's timer
    }
    // The next day's first contract goes to the destination just unlocked; the others to
    // any of the three unlocked ones.
    const DayData* day = gm->ActiveDay();
    // The force flag set by the third completion takes effect when the menu loads the new day: the
    // first contract gets GIZA, entry 2.
    EXPECT_EQ(day->contracts[0]->Airport->airport, Destination::GIZA);
    for (const Contract* c : day->contracts)
        EXPECT_LT(content.game.GetDestinationIndex(c->Airport->airport), 3);
    // The saved index is 3, so entries 0 to 2 are open and TOKYO, entry 3, is both locked and the
    // next one to earn. A city outside the list has no entry to wait for and counts as unlocked.
    EXPECT_FALSE(gm->IsDestinationUnlocked(Destination::TOKYO));
    EXPECT_TRUE(gm->IsDestinationUnlocked(Destination::GIZA));
    EXPECT_TRUE(gm->IsDestinationUnlocked(Destination::BEIJING)) << "not in the list";
    ASSERT_NE(gm->GetNextDestinationData(), nullptr);
    EXPECT_EQ(gm->GetNextDestinationData()->airport, Destination::TOKYO);
}

TEST_F(GameManagerTest, RetryAfterFailEndsTheContractThroughDayEndAndKeepsTheDay)
{
    SaveManager::SetLevel(2);
    // Entries 0 and 1 are open and GIZA is next with one day needed, so the counter can be watched
    // while the contract fails.
    SaveManager::SetDestinationIndex(2);
    Content content(3, 1, 2, {0, 0, 1});
    Build(content);
    // Day 2 is days[1]. Unlike the tutorial day, a later day stops at the menu without a level, so
    // the test picks the contract and loads the level itself.
    gm->RegisterSelectedContract(content.days[1]->contracts[0], false);
    gm->LoadLevel();
    states->ChangeState(GameState::LUGGAGES_SCAN_INTRO);
    states->ChangeState(GameState::INSTRUCTIONS);
    states->ChangeState(GameState::LUGGAGES_SCAN);
    states->ChangeState(GameState::FAIL);
    services.calls.clear();
    gm->CompleteLevel(false); // the fail screen's retry
    EXPECT_EQ(Day(), 2) << "a failed contract does not advance the day";
    EXPECT_EQ(states->CurrentState(), GameState::DAY_END);
    // With no crossfade to wait for, the flow warns and changes state directly, which is why
    // DAY_END is already current without running a frame.
    EXPECT_TRUE(Logged(LogLevel::Warning, "no crossfade in the scene"));
    // The counter goes from 0 to 1 although the day stays at 2: day progress and destination
    // progress are separate, and just the first one needs a success.
    EXPECT_EQ(SaveManager::GetDaysDoneForNextDestinationUnlock(), 1) << "it still counts towards a destination";
}

// A price equal to the balance is accepted (30 - 30 leaves 0), while a higher one changes nothing
// and raises no event (20 stays 20 for a price of 30).
TEST_F(GameManagerTest, SpendMoneyNeverGoesBelowZeroAndRefusesSilently)
{
    struct Case {
        float money, price, left;
        bool raised;
    };
    const Case cases[] = {{20, 30, 20, false}, {50, 30, 20, true}, {30, 30, 0, true}, {0.5f, 0.25f, 0.25f, true}};
    int updates = 0; // outlives the subscriptions made below
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " - " + std::to_string(c.price));
        store.DeleteAll();
        // GameManager reads the balance once at start, so the save must hold it before Build.
        SaveManager::SetPlayerMoney(c.money);
        Content content(1, 1, 1, {0});
        Build(content);
        EXPECT_FLOAT_EQ(gm->GetMoney(), c.money) << "read from the save at start";
        updates = 0;
        gm->OnMoneyUpdate.Subscribe([&updates] { ++updates; });
        gm->SpendMoney(c.price);
        EXPECT_FLOAT_EQ(gm->GetMoney(), c.left);
        EXPECT_FLOAT_EQ(SaveManager::GetPlayerMoney(), c.left);
        EXPECT_EQ(updates, c.raised ? 1 : 0);
    }
    // The last case left 0.25 in the save, so adding 12.5 must give exactly 12.75.
    gm->AddMoney(12.5f);
    EXPECT_FLOAT_EQ(SaveManager::GetPlayerMoney(), 12.75f) << "money is a float; nothing rounds it";
}

// A stop is the change from moving to not moving. At such a stop the flow enables the buttons if
// the level allows it and its end isn't reached, and the interstitial further needs day 2 or later
// and at least one judged object.
TEST_F(GameManagerTest, AStopMakesTheButtonsUsableAndShowsAnInterstitialOnlyFromDayTwoAfterAJudgedObject)
{
    struct Case {
        int day;
        int checked;
        bool autoButtons;
        bool levelEnd;
        bool interstitial;
        bool buttons;
    };
    // The first three rows lack the day or the judged object, so there is no interstitial, but the
    // buttons still come on. The next two meet both conditions. The last two block everything: one
    // level handles its own buttons, and the other has already reached its end.
    const Case cases[] = {
        {1, 0, true, false, false, true}, {1, 2, true, false, false, true}, {2, 0, true, false, false, true},
        {2, 1, true, false, true, true},  {5, 3, true, false, true, true},  {2, 1, false, false, false, false},
        {2, 1, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + ", judged " + std::to_string(c.checked));
        store.DeleteAll();
        SaveManager::SetLevel(c.day);
        Content content(3, 1, 1, {0});
        // The services object is shared by all cases, so an interstitial of the previous row would
        // otherwise be counted here.
        services.interstitials.clear();
        Build(content);
        gm->RegisterSelectedContract(gm->ActiveDay()->contracts[0], false);
        gm->LoadLevel();
        // Set after LoadLevel, since the fake's load puts the count back to 0.
        bagManager->m_numberOfObjectsChecked = c.checked;
        bagManager->autoButtons = c.autoButtons;
        gm->m_levelEndReached = c.levelEnd;
        // Nothing is moving yet, so this call must be ignored; the pair of calls below then
        // produces a genuine stop.
        gm->SetMoveObjects(false);
        EXPECT_FALSE(gm->AreButtonsInteractable()) << "no stop without a movement before it";
        gm->SetMoveObjects(true);
        gm->SetMoveObjects(false);
        EXPECT_EQ(services.interstitials.size(), c.interstitial ? 1u : 0u);
        if (c.interstitial) {
            EXPECT_EQ(services.interstitials[0], "ingame");
        }
        EXPECT_EQ(gm->AreButtonsInteractable(), c.buttons);
    }
}

TEST_F(GameManagerTest, EnteringThePlayStateMovesTheBeltUntilTheTweenEndsThenTheButtonsLightUp)
{
    SaveManager::SetLevel(2);
    Content content(3, 1, 1, {0});
    Build(content);
    gm->RegisterSelectedContract(gm->ActiveDay()->contracts[0], false);
    gm->LoadLevel();
    states->ChangeState(GameState::LUGGAGES_SCAN_INTRO);
    EXPECT_FLOAT_EQ(scanFx->transform()->localScale().x, 0.0f) << "folded at start";
    states->ChangeState(GameState::INSTRUCTIONS);
    int on = 0, off = 0, justBefore = 0;
    float justBeforeAt = -1.0f;
    // This handler closes the loop of a movement: the flow announces the start, the mover asks for
    // a tween of 3 units, and the end of that tween makes the flow stop and raise OnMovementOff.
    // It must be subscribed before the play state is entered, or the first start is missed.
    gm->OnMovementOn.Subscribe([&] {
        ++on;
        gm->TranslateBags(belt->transform(), 3.0f); // what a belt mover does
    });
    gm->OnMovementOff.Subscribe([&off] { ++off; });
    gm->OnMovementJustBeforeOff.Subscribe([&] {
        ++justBefore;
        justBeforeAt = Time::time();
    });
    const float start = Time::time();
    states->ChangeState(GameState::LUGGAGES_SCAN);
    EXPECT_EQ(on, 1) << "the camera switch starts the first movement";
    EXPECT_TRUE(gm->MoveObjects());
    Run(0.5f);
    EXPECT_FLOAT_EQ(scanFx->transform()->localScale().x, 2.0f) << "the scan effect opens to its own scale";

    // Together with the 0.5 s above this makes 1.6 s, just past the tween's end at 1.5 s, so the
    // stop has happened but little time has gone by since.
    Run(1.1f); // 3 units at 2 units a second: 1.5 s
    EXPECT_FALSE(gm->MoveObjects());
    EXPECT_EQ(off, 1);
    EXPECT_NEAR(belt->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_EQ(justBefore, 1);
    // The tween lasts 1.5 s and the warning comes 0.5 s ahead, so it is due 1.0 s after the start.
    // Two frames, about 0.033 s, are allowed because events land on frame boundaries.
    EXPECT_NEAR(justBeforeAt - start, 1.0f, 2 * kFrame) << "half a second before the end";
    EXPECT_TRUE(gm->AreButtonsInteractable());
    EXPECT_TRUE(services.interstitials.empty()) << "nothing judged yet";
    Run(0.5f);
    EXPECT_FLOAT_EQ(scanFx->transform()->localScale().x, 0.0f);

    // After a rejection the belt restarts showTimeOnFail later.
    gm->SetAreButtonsInteractable(false);
    // Content sets the delay to 1.25 s. After 1.2 s (72 frames) the belt must still be waiting,
    // and after 1.3 s (78 frames) the second movement must have begun.
    gm->DelayedMoveBags();
    Run(1.2f);
    EXPECT_EQ(on, 1);
    Run(0.1f);
    EXPECT_EQ(on, 2);
}

TEST_F(GameManagerTest, ALevelLogsItsStartAndEndWithTheCapturedStepAndDay)
{
    SaveManager::SetLevel(4);
    Content content(5, 1, 2, {0});
    Build(content);
    gm->RegisterSelectedContract(gm->ActiveDay()->contracts[0], false);
    // The index counts from 0 and the logged step from 1, so index 1 appears as step 2.
    gm->SetCurrentLevelIndex(1);
    gm->LoadLevel();
    // Start-up and loading may have logged events of their own; clearing here leaves those caused
    // by the two state changes below.
    services.calls.clear();
    states->ChangeState(GameState::LUGGAGES_SCAN);
    EXPECT_EQ(gm->LevelType(), "luggages");
    // The saved day moves on between start and end to tell the two sources apart. The day
    // parameter was captured earlier and stays 4, while level_index is read from the save when the
    // event is sent and becomes 5.
    SaveManager::SetLevel(5); // the level_index of the end is the day number then
    states->ChangeState(GameState::SUCCESS);

    const FlowEventParams stepDay{{"step", 2}, {"day", 4}};
    ASSERT_EQ(services.calls.size(), 4u);
    EXPECT_EQ(services.calls[0].what, "start");
    EXPECT_EQ(services.calls[0].name, "luggages");
    EXPECT_EQ(services.calls[0].params, stepDay);
    EXPECT_EQ(services.calls[1].what, "custom");
    EXPECT_EQ(services.calls[1].name, "level_start_luggages");
    EXPECT_EQ(services.calls[1].params, (FlowEventParams{{"level_index", 4}, {"step", 2}, {"day", 4}}));
    EXPECT_EQ(services.calls[2].what, "complete");
    EXPECT_EQ(services.calls[2].name, "true");
    EXPECT_EQ(services.calls[2].params, stepDay);
    EXPECT_EQ(services.calls[3].name, "level_complete_luggages");
    EXPECT_EQ(services.calls[3].params, (FlowEventParams{{"level_index", 5}, {"step", 2}, {"day", 4}}));

    // A failure sends the same pair as a success, one progression call and one custom event, with
    // the flag and the event name changed.
    services.calls.clear();
    states->ChangeState(GameState::FAIL);
    ASSERT_EQ(services.calls.size(), 2u);
    EXPECT_EQ(services.calls[0].name, "false");
    EXPECT_EQ(services.calls[1].name, "level_fail_luggages");
    EXPECT_EQ(GameManager::GetLevelType(GameState::MENU), "unknown");
    EXPECT_EQ(GameManager::GetLevelType(GameState::PASSENGERS), "passengers");
    EXPECT_EQ(GameManager::GetLevelType(GameState::LUGGAGES_CHECK), "luggages_check");
}

TEST_F(GameManagerTest, ALaterLaunchMarksNoDestinationVisitedThatWasNotFlownTo)
{
    // Day 4: GIZA is unlocked (the third entry) but no contract has flown there yet.
    SaveManager::SetLevel(4);
    SaveManager::SetDestinationIndex(3);
    // PARIS is marked by hand because this isn't a first launch. On an empty save, start-up marks
    // the entries that need no days; here it must leave the visited flags as they were, although
    // the index of 3 covers GIZA too.
    SaveManager::SetDestinationVisited(Destination::PARIS);
    Content content(3, 2, 2, {0, 0, 1});
    Build(content);
    EXPECT_EQ(SaveManager::GetDestinationIndex(), 3);
    EXPECT_TRUE(SaveManager::GetDestinationVisited(Destination::PARIS));
    EXPECT_FALSE(SaveManager::GetDestinationVisited(Destination::GIZA)) << "its stamp must land when it is flown to";
}

// A payout counts when it carries the skip placement, was requested during the current level, and
// arrives in the play state before the level's end. The test breaks these conditions one at a time
// and checks that the level index stays put.
TEST_F(GameManagerTest, SkipNeedsAReadyVideoAndOnlyItsOwnPayoutEndsTheLevel)
{
    SaveManager::SetLevel(2);
    Content content(3, 1, 2, {0});
    Build(content);
    gm->RegisterSelectedContract(gm->ActiveDay()->contracts[0], false);
    gm->LoadLevel();
    states->ChangeState(GameState::LUGGAGES_SCAN);

    gm->SkipLevel();
    EXPECT_TRUE(services.rewarded.empty()) << "nothing shown without a ready video";
    services.rewardedReady = true;
    gm->SkipLevel();
    ASSERT_EQ(services.rewarded.size(), 1u);
    EXPECT_EQ(services.rewarded[0], (std::pair<std::string, std::string>("next_level", "luggages")));

    gm->OnRewardReceived("multiply_coins");
    EXPECT_EQ(bagManager->unloads, 0) << "another screen's reward";
    EXPECT_EQ(gm->CurrentLevelIndex(), 0);

    gm->OnRewardReceived("next_level");
    EXPECT_EQ(bagManager->unloads, 1);
    EXPECT_EQ(gm->CurrentLevelIndex(), 1);
    // Each day has one contract, so contracts[1] belongs to day 2, the day set above; its second
    // level must follow the skipped first one.
    EXPECT_EQ(bagManager->loads.back(), content.contracts[1]->GetSortedLevels()[1]);
    EXPECT_EQ(states->CurrentState(), GameState::IN_BETWEEN_PHASES) << "a later day pauses between levels";
    EXPECT_TRUE(home->activeSelf());

    gm->OnRewardReceived("next_level");
    EXPECT_EQ(states->CurrentState(), GameState::IN_BETWEEN_PHASES) << "a payout out of play skips nothing";
    EXPECT_EQ(gm->CurrentLevelIndex(), 1);

    states->ChangeState(GameState::LUGGAGES_SCAN);
    // Back in play, but SkipLevel hasn't been called since the level changed. The earlier request
    // must not carry over, or a late or repeated payout would skip a level for free.
    gm->OnRewardReceived("next_level");
    EXPECT_EQ(gm->CurrentLevelIndex(), 1) << "a payout of a video asked in an earlier level";
    gm->SkipLevel();
    // The request is valid this time, but the level ends before the payout arrives. Accepting it
    // would finish the same level twice.
    gm->m_levelEndReached = true;
    gm->OnRewardReceived("next_level");
    EXPECT_EQ(gm->CurrentLevelIndex(), 1) << "the payout landed after the last answer";
    EXPECT_EQ(states->CurrentState(), GameState::LUGGAGES_SCAN);

    // m_levelEndReached was forced to true above and no line here resets it, so entering the play
    // state again and the new request must clear it between them for the next payout to count.
    states->ChangeState(GameState::LUGGAGES_SCAN);
    gm->SkipLevel();
    gm->OnRewardReceived("next_level"); // the last level: the contract is over
    // Index 1 is the last of two levels, so the skip completes the contract as a success: the day
    // advances from 2 to 3 and no further level is loaded.
    EXPECT_EQ(states->CurrentState(), GameState::DAY_END);
    EXPECT_EQ(Day(), 3);
}
