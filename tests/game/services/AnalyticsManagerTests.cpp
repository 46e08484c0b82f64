// The analytics manager and its back-ends over the local stand-ins: event names and the
// order of parameter keys for a level's start and end (shared dictionary across back-ends),
// tries across failures and a success, durations rounded halves to even, the Facebook
// back-end's silence on Chinese devices, and the toolkit back-end's forwarding.
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "game/core/SaveManager.h"
#include "game/services/ServicesTestSupport.h"
#include "game/services/analytics/AbstractAnalyticsWrapper.h"
#include "game/toolkit/GameAnalyticsTracking.h"
#include "sdk/analytics/AppEvents.h"

namespace {
using namespace services_test;

// "service name key=value key=value" (values in their text form).
std::string Describe(const RecordedEvent& e)
{
    // Parameters are written in the dictionary's own order, so comparing two texts also checks the
    // order of the keys. An example is "engine level_start tries=1 level_index=1".
    std::string out = e.service + " " + e.name;
    for (const auto& [key, value] : e.params)
        out += " " + key + "=" + value.ToText();
    return out;
}

class AnalyticsManagerTest : public ServicesTest {
protected:
    // An empty service name takes the events of all back-ends in the order they were recorded,
    // which lets a test check the order of the back-ends too.
    std::vector<std::string> Described(const std::string& service = {}) const
    {
        std::vector<std::string> out;
        for (const RecordedEvent& e : Events(service))
            out.push_back(Describe(e));
        return out;
    }
};

TEST_F(AnalyticsManagerTest, LevelStartAndEndSendTheirNamesWithKeysInOrderThroughASharedDictionary)
{
    // The order of this list is the order in which the back-ends are called, and so the order in
    // which they add keys to the shared dictionary. Changing it changes the expected texts below.
    BuildServices({AnalyticsWrapperId::FACEBOOK_ANALYTICS, AnalyticsWrapperId::ENGINE_ANALYTICS,
                   AnalyticsWrapperId::GAME_ANALYTICS},
                  false, {}, toolkit_test::FastNetwork(), /*autotrack*/ false);
    Frame();
    SaveManager::SetLevel(3);
    SkipEvents();

    // With autotrack off the state change sends no event of its own, so the single start per
    // back-end below comes from the explicit call.
    m_states->ChangeState(GameState::LUGGAGES_SCAN); // counts the try, starts the clock
    AnalyticsParams start{{"step", 2}, {"day", 3}};
    m_analyticsManager->LogEventProgressionStart("luggages", &start);
    // 3.5 s lies halfway between 3 and 4 and goes to the even 4, the duration expected below.
    Step(3.5f);
    // Has to be set before the completion is logged, because that is when the score is read.
    SaveManager::SetLastScore(7);
    AnalyticsParams end{{"step", 2}, {"day", 3}};
    m_analyticsManager->LogEventProgressionComplete(true, &end);

    // Shows what sharing does. Facebook adds tries, level_index and duration to the end event and
    // is recorded before the engine back-end adds score, so its line has no score. The engine line
    // carries all of Facebook's keys first and then its own. The game analytics back-end sends its
    // own fields instead and turns a completion into two events.
    EXPECT_EQ(Described(), (std::vector<std::string>{
                               "facebook level_started step=2 day=3 tries=1",
                               "engine level_start step=2 day=3 tries=1 level_index=3",
                               "gameanalytics progression status=Start progression01=Level003",
                               "facebook level_complete step=2 day=3 tries=1 level_index=3 duration=4",
                               "engine level_complete step=2 day=3 tries=1 level_index=3 duration=4 score=7",
                               "gameanalytics progression status=Complete progression01=Level003 score=7",
                               "gameanalytics design event_id=GameStats:Level003:Duration value=4",
                           }));
    // The caller's dictionary comes back with the keys the back-ends added.
    EXPECT_EQ(end.Keys(), (std::vector<std::string>{"step", "day", "tries", "level_index", "duration", "score"}));
    // The duration prints as "4" but stays a float; rounding does not change the kind of value.
    EXPECT_TRUE(end.Find("duration")->Is<float>());
    EXPECT_TRUE(end.Find("tries")->Is<int>());
    EXPECT_TRUE(Logged(LogLevel::Info, "[Analytics Manager] Tracking level start : 3 Try : 1"));
    EXPECT_TRUE(Logged(LogLevel::Info, "[Analytics Manager] Tracking progression complete : 3"));
    EXPECT_TRUE(Logged(LogLevel::Info, "[Analytics Manager] Time : 4"));
    EXPECT_TRUE(Logged(LogLevel::Info, "[Analytics Manager] Score : 7"));
}

TEST_F(AnalyticsManagerTest, TriesGrowWithEachStartAndOnlyASuccessResetsThem)
{
    BuildServices({AnalyticsWrapperId::FACEBOOK_ANALYTICS}, false);
    Frame();
    // The count is compared as a difference, so the test does not depend on how many games the
    // start-up or the save already holds.
    const int gamesBefore = SaveManager::GetGameCount();
    SkipEvents();

    // No log call is made in this test: the state changes alone send the events. Entering the scan
    // starts a try, and FAIL or SUCCESS ends it.
    for (GameState end : {GameState::FAIL, GameState::FAIL, GameState::SUCCESS}) {
        m_states->ChangeState(GameState::LUGGAGES_SCAN);
        Step(1.0f);
        m_states->ChangeState(end);
    }
    // A fourth start after the success, there to show the counter back at 1.
    m_states->ChangeState(GameState::PASSENGERS);

    EXPECT_EQ(Described("facebook"), (std::vector<std::string>{
                                         "facebook level_started tries=1",
                                         "facebook level_failed tries=1 level_index=1 duration=1",
                                         "facebook level_started tries=2",
                                         "facebook level_failed tries=2 level_index=1 duration=1",
                                         "facebook level_started tries=3",
                                         "facebook level_complete tries=3 level_index=1 duration=1",
                                         "facebook level_started tries=1",
                                     }));
    // Four starts, four games: failures and successes alike count, while the tries below were
    // reset by the success.
    EXPECT_EQ(SaveManager::GetGameCount(), gamesBefore + 4);
    EXPECT_EQ(SaveManager::GetLevelTries(), 1);
}

TEST_F(AnalyticsManagerTest, DurationsRoundToWholeSecondsWithHalvesToEven)
{
    struct Case {
        float seconds;
        float rounded;
    };
    // The halves are the telling cases: 0.5 goes to 0, 1.5 to 2, 2.5 to 2, 3.5 to 4 and 4.5 to 4.
    // The values 2.49 and 2.51 show that anything off the half goes to the nearest whole number.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 0.0f}, Case{1.5f, 2.0f}, Case{2.5f, 2.0f}, Case{3.5f, 4.0f},
                          Case{4.5f, 4.0f}, Case{2.49f, 2.0f}, Case{2.51f, 3.0f}, Case{61.5f, 62.0f}})
        EXPECT_EQ(AnalyticsManager::RoundDuration(c.seconds), c.rounded) << c.seconds;

    // On the frame clock: 150 and 210 frames of 1/60 s are 2.5 s and 3.5 s, not a hair more.
    BuildServices({AnalyticsWrapperId::FACEBOOK_ANALYTICS}, false);
    Frame();
    SkipEvents();
    // Rounding halves up would give 3 and 4 here. The expected 2 and 4 also need the frame times
    // to add up exactly, as a sum slightly above 2.5 would already give 3.
    for (float seconds : {2.5f, 3.5f}) {
        m_states->ChangeState(GameState::PASSENGERS);
        Step(seconds);
        m_states->ChangeState(GameState::SUCCESS);
    }
    std::vector<std::string> durations;
    for (const RecordedEvent& e : Events("facebook"))
        if (e.name == "level_complete")
            durations.push_back(e.params.Find("duration")->ToText());
    EXPECT_EQ(durations, (std::vector<std::string>{"2", "4"}));
}

TEST_F(AnalyticsManagerTest, NamesOfLevelsAdStatusesAndResources)
{
    // The helpers for names are called on the base class directly, before any services are built.
    Quorvel::Internal::Analytics::AbstractAnalyticsWrapper base;
    // Level numbers are padded to three digits and longer ones are kept whole, never cut. Game
    // counts get no padding.
    EXPECT_EQ(base.FormatLevel(5), "Level005");
    EXPECT_EQ(base.FormatLevel(123), "Level123");
    EXPECT_EQ(base.FormatLevel(1234), "Level1234");
    EXPECT_EQ(base.FormatGameCount(12), "Game12");
    EXPECT_EQ(base.FormatCustomEventName({"a", "b", "c"}, 1), "a:b:c");
    // -1, 0 and 1 are the known statuses. Any other number, such as the 7 used further down,
    // becomes "unknown" and is still sent.
    EXPECT_EQ(base.GetAdStatus(-1), "asked");
    EXPECT_EQ(base.GetAdStatus(0), "started");
    EXPECT_EQ(base.GetAdStatus(1), "complete");
    EXPECT_EQ(base.GetAdStatus(7), "unknown");
    // The quotes inside the object name must come out escaped, so that the result stays valid
    // JSON. An empty list gives "[]" and not an empty text.
    EXPECT_EQ(
        base.ConvertResourcesToJSON({{3, "coins", 50}, {7, "a \"hat\"", 1}}),
        R"([{"object_id":3,"object_name":"coins","quantity":50},{"object_id":7,"object_name":"a \"hat\"","quantity":1}])");
    EXPECT_EQ(base.ConvertResourcesToJSON({}), "[]");

    // The ad events of every back-end, at day 2.
    BuildServices({AnalyticsWrapperId::FACEBOOK_ANALYTICS, AnalyticsWrapperId::GAME_ANALYTICS,
                   AnalyticsWrapperId::ENGINE_ANALYTICS},
                  false);
    Frame();
    SaveManager::SetLevel(2);
    SkipEvents();
    // The status ends up in the event's name for Facebook and the engine, but inside the event_id
    // for game analytics.
    m_analyticsManager->LogEventRewardedVideo("next_level", "luggages", 7);
    m_analyticsManager->LogEventInterstitial("ingame", 1);
    // For rewarded videos Facebook puts level_index last and the engine back-end puts it first, so
    // here the order of keys belongs to each back-end and is not carried over from one to the
    // next.
    EXPECT_EQ(Described(), (std::vector<std::string>{
                               "facebook ad_rewarded_unknown placement=next_level detail=luggages level_index=2",
                               "gameanalytics design event_id=Ads:Rewarded:next_level:unknown:Level002",
                               "engine ad_rewarded_unknown level_index=2 placement=next_level detail=luggages",
                               "facebook ad_interstitial_complete level_index=2 placement=ingame",
                               "gameanalytics design event_id=Ads:Interstitial:ingame:complete:Level002",
                               "engine ad_interstitial_complete level_index=2 placement=ingame",
                           }));
}

TEST_F(AnalyticsManagerTest, ChineseDeviceGetsNoFacebookEventsWhileTheOthersWork)
{
    // Set before the services are built, because the Facebook back-end decides at initialisation
    // whether to start at all.
    ASSERT_TRUE(Application::SetLanguageOverride("zh"));
    BuildServices({AnalyticsWrapperId::FACEBOOK_ANALYTICS, AnalyticsWrapperId::ENGINE_ANALYTICS}, false);
    Frame();
    // Entering this state also starts a level, which gives the engine back-end something to report
    // while Facebook stays silent.
    m_states->ChangeState(GameState::LUGGAGES_CHECK);
    m_analyticsManager->LogCustomEvent("shop_opened", false, AnalyticsParams{{"type", "primary"}});

    EXPECT_TRUE(Events("facebook").empty());
    EXPECT_EQ(m_scene->GetSystem<AnalyticsSdk::AppEvents>(), nullptr); // not even initialised
    EXPECT_EQ(Described("engine"), (std::vector<std::string>{"engine level_start tries=1 level_index=1",
                                                             "engine shop_opened type=primary"}));
}

// The toolkit's analytics module as the toolkit back-end sees it: records every call.
class RecordingTracking : public QuorvelGames::AbstractHelper, public QuorvelGames::GameAnalyticsTracking {
public:
    // Reports success from inside Init, so the toolkit has nothing left to wait for. The test
    // relies on this when it checks IsInitialized without running a frame.
    void Init(QuorvelGames::CMP::AbstractCMPManager* cmp) override
    {
        AbstractHelper::Init(cmp);
        NotifyInitSuccess();
    }
    // Null gives "none" and an empty dictionary gives an empty text, so a call without parameters
    // can be told from one with an empty set.
    static std::string Keys(const Params* p)
    {
        if (!p)
            return "none";
        std::string out;
        for (const auto& [key, value] : *p)
            out += (out.empty() ? "" : ",") + key + "=" + value.ToText();
        return out;
    }
    void TrackEvent(const std::string& token, const Params* p) override
    {
        calls.push_back("event " + token + " " + Keys(p));
    }
    // Differs from TrackEvent only in its prefix, which is how the test sees which of the two
    // calls the back-end chose.
    void TrackInGameEvent(const std::string& token, const Params* p) override
    {
        calls.push_back("ingame " + token + " " + Keys(p));
    }
    void TrackLevelStart(int index, const std::string& type, const Params* p) override
    {
        calls.push_back("start " + std::to_string(index) + " " + type + " " + Keys(p));
    }
    void TrackLevelSuccess(const Params* p) override { calls.push_back("success " + Keys(p)); }
    void TrackLevelFailed(const Params* p) override { calls.push_back("failed " + Keys(p)); }
    void TrackTransaction(int id, const std::string& name, const std::string& category, int cost,
                          const std::string& currency, QuorvelGames::CurrencyType type) override
    {
        // Writes the currency type by its name in the toolkit's enum, so the text shows the result
        // of the conversion from the game's own enum.
        calls.push_back("transaction " + std::to_string(id) + " " + name + " " + category + " " + std::to_string(cost) +
                        " " + currency + " " + EnumName(type));
    }
    // Each resource is added as id:name:quantity, so {3, "coins", 50} becomes "3:coins:50".
    void TrackResource(const std::string& origin, const std::vector<QuorvelGames::PlayerResource>& r) override
    {
        std::string out = "resource " + origin;
        for (const auto& x : r)
            out += " " + std::to_string(x.object_id) + ":" + x.object_name + ":" + std::to_string(x.quantity);
        calls.push_back(out);
    }
    // One text per call, in call order, so a single comparison checks the calls, their arguments
    // and their sequence.
    std::vector<std::string> calls;
};

TEST_F(AnalyticsManagerTest, ToolkitBackEndStartsTheToolkitAndForwardsToItsAnalyticsModule)
{
    // Only an observer: the module belongs to the unique_ptr handed to the toolkit, and this
    // pointer is good only while the toolkit keeps it.
    RecordingTracking* module = nullptr;
    // The factory has to be replaced before BuildServices, which starts the toolkit and so asks
    // for the module. It captures a local by reference, so it may run only during this test body.
    QuorvelGames::QuorvelModules().analytics =
        [&module](const std::vector<QuorvelGames::Wrappers::AnalyticsWrapperId>&) {
            auto m = std::make_unique<RecordingTracking>();
            // Taken before the move below, after which m is null.
            module = m.get();
            return std::unique_ptr<QuorvelGames::AbstractHelper>(std::move(m));
        };
    BuildServices({AnalyticsWrapperId::METASDK}, false);
    // Not null means the factory was called, so the back-end did start the toolkit with this
    // module.
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(m_toolkit->IsInitialized()); // nothing to wait for: the chain ran inside Init

    // Forwarded as a level start with index 1, the type "default" and the number of tries.
    m_states->ChangeState(GameState::PASSENGERS);
    // The flag true sends the event through TrackInGameEvent; the false in the next call sends it
    // through TrackEvent.
    m_analyticsManager->LogCustomEvent("level_start_passengers", true,
                                       AnalyticsParams{{"level_index", 1}, {"step", 1}});
    m_analyticsManager->LogCustomEvent("shop_opened", false);
    m_analyticsManager->LogTransaction(503, "HAT", "outfit", 250, "coins", Quorvel::CurrencyType::HARD);
    // 9 matches no currency type of the game and arrives as SOFT, while HARD above keeps its name.
    m_analyticsManager->LogTransaction(504, "CAP", "outfit", 100, "coins", static_cast<Quorvel::CurrencyType>(9));
    m_analyticsManager->LogResource("unlock", {{3, "coins", 50}});
    // Set before the failure, since the score is read when the level ends.
    SaveManager::SetLastScore(4);
    m_states->ChangeState(GameState::FAIL);

    // The failed level carries tries and score only; level_index and duration, which Facebook
    // gets, are not passed to this module.
    EXPECT_EQ(module->calls, (std::vector<std::string>{
                                 "start 1 default tries=1",
                                 "ingame level_start_passengers level_index=1,step=1",
                                 "event shop_opened none",
                                 "transaction 503 HAT outfit 250 coins HARD",
                                 "transaction 504 CAP outfit 100 coins SOFT",
                                 "resource unlock 3:coins:50",
                                 "failed tries=1,score=4",
                             }));
}
} // namespace
