// The rating prompt: its display conditions over launches (a launch is a new scene on the
// same store), the rated flag and a version change, "later" and the hours condition, the
// refusal for good, the missing native class and the auto-link on a game state.
#include <gtest/gtest.h>

#include <limits>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/services/RateboxManager.h"

namespace {
using Clock = std::chrono::system_clock;

// Drives a RateboxManager through simulated launches, with the clock, the preference store and the
// native dialog replaced by members of the fixture. The store and the clock value outlive each
// scene, so what one launch passes to the next is what was saved. A shown dialog arrives as a list
// of texts in `dialogs`, and Answer sends the player's reply back by object and method name.
// Preferences that a test plants must be written before Launch, because start-up counts the launch
// and checks the stored date.
bool LoggedSince(std::size_t cursor, LogLevel level, const std::string& fragment)
{
    // `cursor` is this function's own copy, so the caller's value stays put and several fragments
    // can be searched for from the same starting point.
    for (const LogLine& line : Log::TakeSince(cursor))
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

Clock::time_point At(const char* utc)
{
    Clock::time_point t;
    // A non-fatal check, because the fatal ASSERT macros can't be used in a function that returns
    // a value. A bad literal still fails the test, with its text in the message.
    EXPECT_TRUE(RateboxManager::ParseUtc(utc, t)) << utc;
    return t;
}

class RateboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is a member and each test gets its own fixture, so every test begins with
        // empty preferences.
        PlayerPrefs::SetStore(&store);
        AndroidBridge::Reset();
        Application::SetIdentity("com.studio.airportsecurity", "1.2", "Airport Security");
        Application::ClearOpenedURLs();
        // The handler captures `this`, so it must be gone before the fixture is; TearDown resets
        // the bridge for that.
        AndroidBridge::RegisterStatic(RateboxManager::kNativeClass, RateboxManager::kNativeMethod,
                                      [this](const AndroidBridge::Args& args) {
                                          std::vector<std::string> texts;
                                          // Arguments are turned into text so that a whole dialog
                                          // can be compared with a plain list of strings.
                                          for (const BridgeValue& v : args)
                                              texts.push_back(BridgeValueText(v));
                                          dialogs.push_back(texts);
                                          return BridgeValue{};
                                      });
    }
    void TearDown() override
    {
        // The scene goes first, so components being destroyed still find the bridge and the store
        // in place.
        scene.reset();
        AndroidBridge::Reset();
        // The store dies with the fixture, and the global pointer to it must not outlive it.
        PlayerPrefs::SetStore(nullptr);
        // A dialog left unanswered keeps the time scale at 0, which would carry over into the next
        // test.
        Time::SetTimeScale(1.0f);
    }

    // A launch of the app at `now`: a new scene whose rating prompt starts with `configure`.
    RateboxManager& Launch(const char* now, const std::function<void(RateboxManager&)>& configure = {})
    {
        // The old scene is destroyed before the new one is built, so two launches never exist side
        // by side. Pointers and references from the previous launch are dead from here on.
        scene.reset();
        Time::Reset();
        this->now = At(now);
        scene = std::make_unique<Scene>();
        scene->AddSystem<PlatformSystem>(*scene);
        {
            Scene::BuildScope build(*scene);
            GameObject* managers = scene->CreateObject("Managers");
            states = managers->CreateChild("StateManager")->AddComponent<StateManager>();
            rate = managers->CreateChild(RateboxManager::kObjectName)->AddComponent<RateboxManager>();
            // The clock and the configuration are set while the scene is still being built, so
            // start-up already sees them. The lambda reads the member at each call, which lets a
            // test move the time within a launch by assigning `now`.
            rate->m_utcNow = [this] { return this->now; };
            if (configure)
                configure(*rate);
        }
        // One frame completes the start-up, so tests can check counts and stored values right
        // after Launch.
        scene->Frame(1.0f / 60.0f);
        return *rate;
    }
    void Answer(const char* method)
    {
        // The message finds its target by name, which is why Launch must give the object exactly
        // kObjectName.
        AndroidBridge::SendMessage(RateboxManager::kObjectName, method, "");
        scene->Frame(1.0f / 60.0f);
    }

    PrefsStore store; // in memory
    std::unique_ptr<Scene> scene;
    // Both pointers belong to the current scene, and each Launch replaces them.
    StateManager* states = nullptr;
    RateboxManager* rate = nullptr;
    Clock::time_point now;
    // Collected over all launches of a test and not cleared between them.
    std::vector<std::vector<std::string>> dialogs;
};
} // namespace

TEST_F(RateboxTest, FirstLaunchCountsItselfAndShowsOneDialogThatStopsTheGameUntilAnswered)
{
    RateboxManager& r = Launch("2024-05-01T10:00:00Z");
    EXPECT_EQ(r.CurrentSessionsCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::RateboxSessions), 1);
    // The first launch also stores its own time as the reference date for the hours condition.
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::RateboxLastTime), "2024-05-01T10:00:00Z");
    EXPECT_TRUE(r.MustShowRateBox());

    EXPECT_TRUE(r.ShowRateBox());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], (std::vector<std::string>{"Love Airport Security?",
                                                    "Please rate us in the Google Play Store.", "Rate us", "Not now"}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(r.IsWaitingForAnswer());
    EXPECT_FALSE(r.MustShowRateBox()) << "one dialog per launch";
    EXPECT_FALSE(r.ShowRateBox());

    Answer("OnLaterReceived");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(r.IsWaitingForAnswer());

    // `r` referred to a component of the first scene, so the checks go through `rate` from here
    // on.
    Launch("2024-05-01T11:00:00Z");
    EXPECT_EQ(rate->CurrentSessionsCount(), 2);
    EXPECT_TRUE(rate->MustShowRateBox());
}

TEST_F(RateboxTest, RatingOpensTheStorePageAndHoldsUntilTheVersionChanges)
{
    Launch("2024-05-01T10:00:00Z");
    ASSERT_TRUE(rate->ShowRateBox());
    Answer("OnRateReceived");
    EXPECT_EQ(Application::lastOpenedURL(), "market://details?id=com.studio.airportsecurity");
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::RateboxHasRated), 1);
    // The version is saved along with the flag, so a later launch can tell that the app has
    // changed since the rating.
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::RateboxVersion), "1.2");
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Launch("2024-05-03T10:00:00Z");
    EXPECT_FALSE(rate->MustShowRateBox()) << "rated this version";

    Application::SetIdentity("com.studio.airportsecurity", "1.3", "Airport Security");
    Launch("2024-05-04T10:00:00Z");
    EXPECT_TRUE(rate->MustShowRateBox()) << "a new version asks again";
    // The launch under the new version clears the stored flag itself; no dialog has to be shown
    // for that.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::RateboxHasRated), 0);

    // Not when told to keep the rated flag across versions.
    PlayerPrefs::SetInt(SaveKeys::RateboxHasRated, 1);
    Launch("2024-05-05T10:00:00Z", [](RateboxManager& r) { r.m_askAgainOnVersionChange = false; });
    EXPECT_FALSE(rate->MustShowRateBox());
}

TEST_F(RateboxTest, LaterMovesTheReferenceDateForTheHoursCondition)
{
    auto wait24h = [](RateboxManager& r) { r.m_hoursSinceInstallBeforeDisplay = 24.0f; };
    // The first launch sets the reference date to 08:00 on May 1, so zero of the 24 hours have
    // passed.
    Launch("2024-05-01T08:00:00Z", wait24h);
    EXPECT_FALSE(rate->MustShowRateBox());

    // 26 hours after the reference date, so the dialog may show; "later" then moves the reference
    // to 10:00 on May 2.
    Launch("2024-05-02T10:00:00Z", wait24h);
    ASSERT_TRUE(rate->ShowRateBox());
    Answer("OnLaterReceived");
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::RateboxLastTime), "2024-05-02T10:00:00Z");

    // 23 hours 59 minutes after the moved date is still too early, while exactly 24 hours is
    // enough: the limit is inclusive.
    Launch("2024-05-03T09:59:00Z", wait24h);
    EXPECT_FALSE(rate->MustShowRateBox());
    Launch("2024-05-03T10:00:00Z", wait24h);
    EXPECT_TRUE(rate->MustShowRateBox());
}

TEST_F(RateboxTest, EveryThresholdHoldsTheDialogBack)
{
    struct Case {
        const char* what;
        std::function<void(RateboxManager&)> configure;
    };
    // Each case changes one setting from the defaults, under which a first launch does show the
    // dialog. The launch count is 1 of 3, the events 0 of 2, and the session one frame old instead
    // of 60 seconds.
    const std::vector<Case> cases = {
        {"disabled", [](RateboxManager& r) { r.m_enabled = false; }},
        {"launch count", [](RateboxManager& r) { r.m_sessionsBeforeDisplay = 3; }},
        {"custom events", [](RateboxManager& r) { r.m_customEventCountBeforeDisplay = 2; }},
        {"session length", [](RateboxManager& r) { r.m_currentSessionTimeInSecondsBeforeDisplay = 60.0f; }},
        {"no display per launch", [](RateboxManager& r) { r.m_maxDisplayPerSession = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing makes every case a first launch; otherwise the session count would grow from
        // case to case.
        PlayerPrefs::DeleteAll();
        Launch("2024-05-01T10:00:00Z", c.configure);
        EXPECT_FALSE(rate->MustShowRateBox());
    }

    PlayerPrefs::DeleteAll();
    Launch("2024-05-01T10:00:00Z", [](RateboxManager& r) { r.m_customEventCountBeforeDisplay = 2; });
    rate->IncreaseCustomEvent();
    rate->IncreaseCustomEvent();
    EXPECT_TRUE(rate->MustShowRateBox());
    EXPECT_TRUE(rate->ShowRateBox());
    EXPECT_EQ(rate->CurrentEventsCount(), 0) << "a dialog starts the count again";

    PlayerPrefs::DeleteAll();
    // Set after the clearing and before the launch, so the refusal is in place when the prompt
    // starts.
    SaveManager::SetRatingDenied(true);
    Launch("2024-05-01T10:00:00Z");
    EXPECT_FALSE(rate->MustShowRateBox()) << "refused for good";
}

TEST_F(RateboxTest, WithoutTheNativeClassNothingShowsButTheDisplayCounts)
{
    AndroidBridge::UnregisterClass(RateboxManager::kNativeClass);
    // Taken before the launch, so a warning from start-up or from the attempt itself would be
    // found.
    std::size_t cursor = Log::TotalWritten();
    Launch("2024-05-01T10:00:00Z");
    EXPECT_FALSE(rate->ShowRateBox());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The failed attempt uses up this launch's display, so the prompt is not tried again until the
    // next launch. The game is not stopped either, since no answer could ever come to resume it.
    EXPECT_EQ(rate->CurrentSessionDisplayCount(), 1);
    EXPECT_FALSE(rate->MustShowRateBox());
    EXPECT_TRUE(LoggedSince(cursor, LogLevel::Warning, "is not available"));
}

TEST_F(RateboxTest, AutoLinkShowsTheDialogAtTheSecondEntryIntoTheLinkedState)
{
    Launch("2024-05-01T10:00:00Z", [](RateboxManager& r) {
        r.m_enableAutolink = true;
        r.m_linkedState = GameState::MENU;
        r.m_linkedStateCount = 2;
    });
    states->ChangeState(GameState::MENU);
    EXPECT_TRUE(dialogs.empty());
    // Leaving for another state makes the next change to MENU a second entry. The count goes 1,
    // then 2, which reaches the limit, shows the dialog within ChangeState itself and returns to
    // 0.
    states->ChangeState(GameState::CONTRACT);
    states->ChangeState(GameState::MENU);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(rate->StateCount(), 0);
}

TEST_F(RateboxTest, AReferenceDateThatIsNotADateIsReportedAndReplaced)
{
    // Where the clock counts 64-bit nanoseconds from 1970, it spans roughly the years 1677 to
    // 2262, so 1, 1500 and 9999 fall outside. 2100 fits and parses, and is turned down only when
    // compared with the current time.
    const struct {
        const char* stored;
        const char* warning;
    } cases[] = {
        {"05/01/2024 10:00", "not a UTC date"},
        // Beyond what the clock's time points hold: refused, never wrapped round.
        {"9999-12-31T23:59:59Z", "not a UTC date"},
        {"0001-01-01T00:00:00Z", "not a UTC date"},
        {"1500-06-01T00:00:00Z", "not a UTC date"},
        {"2100-01-01T00:00:00Z", "lies in the future"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetString(SaveKeys::RateboxLastTime, c.stored);
        // A new cursor for each case, so a warning logged by an earlier case can't satisfy this
        // one.
        std::size_t cursor = Log::TotalWritten();
        Launch("2024-06-01T12:00:00Z", [](RateboxManager& r) { r.m_hoursSinceInstallBeforeDisplay = 24.0f; });
        EXPECT_TRUE(LoggedSince(cursor, LogLevel::Warning, c.warning));
        EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::RateboxLastTime), "2024-06-01T12:00:00Z");
        EXPECT_FALSE(rate->MustShowRateBox()) << "the hours count from now";
        // Exactly 24 hours after the replaced date and without a new launch, as the condition
        // reads the clock at each query.
        now = At("2024-06-02T12:00:00Z");
        EXPECT_TRUE(rate->MustShowRateBox());
    }
    // Adding one to the largest int would overflow, so the count has to stay where it is.
    PlayerPrefs::SetInt(SaveKeys::RateboxSessions, std::numeric_limits<int>::max());
    Launch("2024-06-01T12:00:00Z");
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::RateboxSessions), std::numeric_limits<int>::max()) << "never wraps";
}

// "Later" answered while the clock ran far ahead stores that date; once the clock is back,
// the stored date counts as now instead of holding the dialog back for years.
TEST_F(RateboxTest, LaterAnsweredWithTheClockAheadDoesNotSilenceThePromptForGood)
{
    auto wait24h = [](RateboxManager& r) { r.m_hoursSinceInstallBeforeDisplay = 24.0f; };
    Launch("2024-05-01T08:00:00Z");
    now = At("2031-01-01T00:00:00Z");
    ASSERT_TRUE(rate->ShowRateBox());
    Answer("OnLaterReceived");
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::RateboxLastTime), "2031-01-01T00:00:00Z");

    // Set back during the same launch, then in the next one.
    now = At("2024-05-02T08:00:00Z");
    // This launch has already used its display, so the answer is false anyway. What matters is
    // that the query itself replaces the future date with the current time, as the next check
    // shows.
    EXPECT_FALSE(rate->MustShowRateBox());
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::RateboxLastTime), "2024-05-02T08:00:00Z");
    // Exactly 24 hours after the corrected date. Measured from 2031, the condition would have
    // failed for years.
    Launch("2024-05-03T08:00:00Z", wait24h);
    EXPECT_TRUE(rate->MustShowRateBox());
}
