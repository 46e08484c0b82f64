// The toolkit's analytics module over the local analytics and attribution stand-ins: the
// wrapper chain, run ids and real-time durations of level attempts, Firebase-like events and
// their extra parameters, attribution start-up and its secrets, impressions.
#include <gtest/gtest.h>

#include <set>

#include "game/toolkit/analytics/AdjustWrapper.h"
#include "game/toolkit/analytics/AnalyticsHelper.h"
#include "game/toolkit/analytics/FirebaseWrapper.h"
#include "game/toolkit/analytics/ImpressionObject.h"
#include "sdk/analytics/LocalAnalyticsServices.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace services_test;
using QuorvelGames::AnalyticsHelper;
using ToolkitWrapperId = QuorvelGames::Wrappers::AnalyticsWrapperId;
using QuorvelGames::Wrappers::Analytics::AdjustWrapper;
using QuorvelGames::Wrappers::Analytics::FirebaseWrapper;
using QuorvelGames::Wrappers::Analytics::ImpressionObject;

namespace {
// The attribution test writes this token into the config, uses it as an event name and then
// searches the logs for it. All of these read the same constant, so changing the value keeps the
// search meaningful.
constexpr const char* kToken = "tok3nAbCdEf9";

// Drives the analytics helper through a toolkit and reads the result back from the recorded
// service events. Most tests call StartToolkit and then Last and Text; those that need a special
// set-up build the toolkit or the helper themselves.
class AnalyticsModule : public ServicesTest {
protected:
    // A started toolkit whose analytics module lists `ids`.
    AnalyticsHelper* StartToolkit(std::vector<ToolkitWrapperId> ids)
    {
        m_toolkit = BuildToolkit({});
        // The list is filled before Init, as in the dependency test below, so that start-up
        // already sees the wrappers it has to run.
        m_toolkit->m_analyticsModulesList = std::move(ids);
        m_toolkit->Init();
        // EXPECT is used because gtest allows ASSERT only in functions returning void. A failed
        // start is therefore recorded here and the function still returns, which is why callers
        // check the pointer before using it.
        EXPECT_TRUE(StepUntil([&] { return m_toolkit->IsInitialized(); }, 1.0f));
        return m_toolkit->Analytics();
    }
    // Returns the newest event of that name, or null when the service has none. The pointer leads
    // into m_cache, which the next call refills, so finish with one result before asking for
    // another.
    const RecordedEvent* Last(const std::string& service, const std::string& name) const
    {
        // Keeping a copy means that events sent later do not disturb a result already handed out.
        m_cache = Events(service);
        for (auto it = m_cache.rbegin(); it != m_cache.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    // Mutable because Last is const but has to refill it.
    mutable std::vector<RecordedEvent> m_cache;
};

// Gives a parameter as text. The marker for a missing key differs from an empty value, so a test
// can tell "sent as empty" from "not sent".
std::string Text(const RecordedEvent& e, const char* key)
{
    const auto* v = e.params.Find(key);
    return v ? v->ToText() : "<absent>";
}
} // namespace

TEST_F(AnalyticsModule, LevelAttemptsCarryRunIdsAndRealTimeDurations)
{
    AnalyticsHelper* analytics = StartToolkit({ToolkitWrapperId::Firebase});
    ASSERT_NE(analytics, nullptr);
    EXPECT_FALSE(Logged(LogLevel::Warning, "Unknown wrapper"));

    // Start, start again, success: one end, with the second run id and the time since the
    // second start, measured in real time (a stopped game clock does not hold it).
    analytics->TrackLevelStart(7, "luggages", nullptr);
    // Copied, because the second start replaces the id held by the helper.
    const std::string first = analytics->RunId();
    Step(1.0f);
    analytics->TrackLevelStart(7, "luggages", nullptr);
    const std::string second = analytics->RunId();
    EXPECT_NE(first, second);
    // Sent while the second run is open, so it must carry that run's id, not the first one's.
    analytics->TrackInGameEvent("scan_started", nullptr);
    // With the scale at 0 game time stands still, so the 3 seconds stepped next can reach the
    // duration only through real time.
    Time::SetTimeScale(0.0f);
    Step(3.0f);
    // Extras are expected behind the event's own parameters, in the order given here.
    const AnalyticsSdk::EventParams extras{{"step", 1}, {"day", 7}};
    analytics->TrackLevelSuccess(&extras);
    EXPECT_TRUE(analytics->RunId().empty());
    // The first success closed the run, so this call finds no open level: it logs the warning and
    // adds no level_end, as the list of names below shows.
    analytics->TrackLevelSuccess(nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "No level started"));
    // Sent with no run open, to show that the run id parameter stays present but empty.
    analytics->TrackInGameEvent("between_levels", nullptr);

    // Two starts give a single end: restarting a level does not report an end for the abandoned
    // attempt.
    EXPECT_EQ(EventNames("firebase", "level_"), (std::vector<std::string>{"level_start", "level_start", "level_end"}));
    const RecordedEvent* end = Last("firebase", "level_end");
    ASSERT_NE(end, nullptr);
    // The keys are compared as a list, so their order counts as well: six of the event's own, then
    // the two extras.
    EXPECT_EQ(end->params.Keys(), (std::vector<std::string>{"random_run_id", "level_index", "level_name", "level_type",
                                                            "duration", "success", "step", "day"}));
    EXPECT_EQ(Text(*end, "random_run_id"), second);
    EXPECT_EQ(Text(*end, "level_name"), "Level007");
    // Counted from the second start. Had the first start been used, the 1 second before it would
    // make this 4.
    EXPECT_EQ(Text(*end, "duration"), "3");
    EXPECT_EQ(Text(*end, "success"), "1");
    EXPECT_EQ(Text(*Last("firebase", "scan_started"), "random_run_id"), second);
    EXPECT_EQ(Text(*Last("firebase", "between_levels"), "random_run_id"), "");

    // The number is padded to three digits and never cut: 42 gives 042 and 1234 stays whole. The
    // text passed as second argument does not show up in the name.
    EXPECT_EQ(AnalyticsHelper::GenerateLevelName(42, "whatever"), "Level042");
    EXPECT_EQ(AnalyticsHelper::GenerateLevelName(1234), "Level1234");
    // The ids are random, so several are drawn; a single one could meet the rule by chance.
    for (int i = 0; i < 20; ++i) {
        const std::string id = analytics->GenerateRandomId();
        ASSERT_EQ(id.size(), 11u);
        for (char c : id)
            ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;
    }
}

TEST_F(AnalyticsModule, FirebaseEventsConvertExtrasAndSkipInvalidOnes)
{
    AnalyticsHelper* analytics = StartToolkit({ToolkitWrapperId::Firebase});
    ASSERT_NE(analytics, nullptr);

    // One extra of each supported kind, plus a default-made value that has no type and has to be
    // dropped.
    const AnalyticsSdk::EventParams extras{{"integer", 12},
                                           {"float", 2.5f},
                                           {"boolean", true},
                                           {"string", "cool_stuff"},
                                           {"invalid", AnalyticsSdk::ParamValue()}};
    analytics->TrackLevelStart(1, "standard", &extras);
    const RecordedEvent* start = Last("firebase", "level_start");
    ASSERT_NE(start, nullptr);
    // Compares the full parameter set. The boolean arrives as the number 1, and the invalid extra
    // is missing without costing the event its other parameters. The level is still running, so
    // RunId returns the id that was sent.
    EXPECT_EQ(start->params, (AnalyticsSdk::EventParams{{"random_run_id", analytics->RunId()},
                                                        {"level_index", 1},
                                                        {"level_name", "Level001"},
                                                        {"level_type", "standard"},
                                                        {"integer", 12},
                                                        {"float", 2.5f},
                                                        {"boolean", 1},
                                                        {"string", "cool_stuff"}}));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Invalid extra parameter type for invalid"));

    // Two names are needed: the second event reports the first name as the previous screen.
    analytics->SetScreenName("menu");
    analytics->SetScreenName("shop");
    EXPECT_EQ(Last("firebase", "navigation")->params,
              (AnalyticsSdk::EventParams{{"current_screen", "shop"}, {"previous_screen", "menu"}}));

    analytics->TrackAdRequest(QuorvelGames::AdvertisingType::Interstitial, "unit-i");
    // The interstitial type is reported under another word than its enum name, so anything reading
    // ad_format must expect this text.
    EXPECT_EQ(Text(*Last("firebase", "ad_request_sdk"), "ad_format"), "Fullscreen");
    analytics->TrackConsent(true, false);
    // Consent flags travel as 1 and 0, with the analytics answer as the first argument and the ads
    // answer as the second.
    EXPECT_EQ(Last("firebase", "data_collection_consent")->params,
              (AnalyticsSdk::EventParams{{"support_and_analysis", 1}, {"ads", 0}}));
    // The quote inside the name checks escaping: left bare, it would end the JSON string early and
    // break the details text.
    analytics->TrackResource("lootbox", {{3, "co\"ins", 50}});
    EXPECT_EQ(Text(*Last("firebase", "get_resource"), "details"),
              R"([{"object_id":3,"object_name":"co\"ins","quantity":50}])");

    // Impressions: a payload "Null" or empty sends nothing; members absent stay empty.
    const std::size_t before = Events("firebase").size();
    analytics->TrackAdImpression("Null", "p", "d");
    analytics->TrackAdImpression("", "p", "d");
    // Counts events of any name, so a rejected payload cannot slip through as some other event.
    EXPECT_EQ(Events("firebase").size(), before);
    // Set before the impression because ad_screen is taken from the current screen; without this
    // line it would still be the shop.
    analytics->SetScreenName("results");
    analytics->TrackAdImpression(R"({"adunit_id":"u1","publisher_revenue":0.015,"id":"imp-9"})", "next_level", "bags");
    const RecordedEvent* impression = Last("firebase", "ad_impression_sdk");
    ASSERT_NE(impression, nullptr);
    // The event has the same 16 parameters however few members the payload has. Here the payload
    // gives three, and ad_network for example is sent as an empty text, not left out.
    EXPECT_EQ(impression->params.size(), 16u);
    EXPECT_EQ(Text(*impression, "ad_id"), "u1");
    EXPECT_EQ(Text(*impression, "revenues"), "0.015");
    EXPECT_EQ(Text(*impression, "impression_id"), "imp-9");
    EXPECT_EQ(Text(*impression, "ad_network"), "");
    EXPECT_EQ(Text(*impression, "ad_screen"), "results");
    EXPECT_EQ(Text(*impression, "ad_placement"), "next_level");
    // Text that is not JSON yields an object with empty members and no exception.
    EXPECT_EQ(ImpressionObject::FromJson("not json").adunit_id, "");
}

TEST_F(AnalyticsModule, EachWrapperGetsItsOwnTransactionId)
{
    // Two wrappers of the same kind write to the same service, so one call must leave two events
    // there whose ids can be compared.
    std::vector<std::unique_ptr<QuorvelGames::Wrappers::Analytics::AnalyticsWrapper>> wrappers;
    wrappers.push_back(std::make_unique<FirebaseWrapper>());
    wrappers.push_back(std::make_unique<FirebaseWrapper>());
    // Needed for its surroundings alone: the returned toolkit is neither kept nor initialised, and
    // the helper under test is the local one below.
    BuildToolkit({});
    Scene::BuildScope build(*m_scene); // the services are reached through the current scene
    AnalyticsHelper analytics(std::move(wrappers));
    bool ready = false;
    // Subscribed before Init so that the answer cannot be missed.
    analytics.OnInitSuccess.Subscribe([&] { ready = true; });
    analytics.Init(nullptr);
    EXPECT_FALSE(ready) << "the dependency check answers on a later frame";
    ASSERT_TRUE(StepUntil([&] { return ready; }, 1.0f));

    analytics.TrackTransaction(4, "cap", "outfit", 300, "coins", QuorvelGames::CurrencyType::SOFT);
    const std::vector<RecordedEvent> events = Events("firebase");
    // One event per wrapper, which also shows that start-up itself left nothing in this log.
    ASSERT_EQ(events.size(), 2u);
    const std::string a = Text(events[0], "transaction_id"), b = Text(events[1], "transaction_id");
    EXPECT_EQ(a.size(), 11u);
    EXPECT_NE(a, b);
    EXPECT_EQ(Text(events[0], "currency_type"), "SOFT");
    EXPECT_FALSE(analytics.GetUserConsent()) << "no consent manager: not granted";
}

TEST_F(AnalyticsModule, UnavailableDependenciesLogAndTheChainGoesOn)
{
    m_toolkit = BuildToolkit({});
    // The status is set before Init, since the dependency check runs during start-up.
    m_scene->AddSystem<AnalyticsSdk::LocalFirebaseAnalytics>()->m_dependencyStatus =
        AnalyticsSdk::DependencyStatus::UnavailableMissing;
    m_toolkit->m_analyticsModulesList = {ToolkitWrapperId::Firebase};
    m_toolkit->Init();
    // A failed dependency check must not hold up start-up: the toolkit still reports itself
    // initialised.
    ASSERT_TRUE(StepUntil([&] { return m_toolkit->IsInitialized(); }, 1.0f));
    EXPECT_TRUE(Logged(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
}

TEST_F(AnalyticsModule, AttributionStartsWithItsSecretsKeptOutOfEveryLog)
{
    // The custom raw-string delimiter is required: the secret ends in a closing bracket followed
    // by a quote, which would end a plain raw string there. The uneven spaces in the secret have
    // to be tolerated by the parser.
    WriteConfig(
        std::string(R"({"adjustToken": ")") + kToken +
        R"json(", "adjustSecret": "(1, 317263094 ,1185420379,1650922563, 1897350110)", "sandboxMode": true})json");
    AnalyticsHelper* analytics = StartToolkit({ToolkitWrapperId::Firebase, ToolkitWrapperId::Adjust});
    ASSERT_NE(analytics, nullptr);
    const RecordedEvent* start = Last("adjust", "start");
    ASSERT_NE(start, nullptr);
    // This follows from sandboxMode being true in the config. The next check shows that the event
    // states merely that a secret is set, not its numbers.
    EXPECT_EQ(Text(*start, "environment"), "sandbox");
    EXPECT_EQ(Text(*start, "app_secret"), "True");

    // Attribution events need the stored analytics consent; there is none here.
    analytics->TrackEvent("abc123", nullptr);
    // The attribution service has its start event by now, so the search is by name and not for an
    // empty log.
    EXPECT_EQ(Last("adjust", "event"), nullptr);
    analytics->TrackAdImpression(R"({"adunit_id":"u1"})", "", "");
    EXPECT_NE(Last("adjust", "ad_revenue"), nullptr) << "ad revenue is reported without a consent test";
    analytics->TrackEvent(kToken, nullptr); // even an event named like the token is redacted

    // Goes through the events of all services in the form in which they are written out, looking
    // for one of the secret's numbers and then for the token.
    for (const RecordedEvent& e : Events())
        EXPECT_EQ(AnalyticsSdk::EventLog::ToJsonLine(e).find("317263094"), std::string::npos);
    for (const RecordedEvent& e : Events())
        EXPECT_EQ(AnalyticsSdk::EventLog::ToJsonLine(e).find(kToken), std::string::npos);
    // The ordinary log is a second way out for these values, so its lines are searched too, with
    // another of the secret's numbers.
    for (const LogLine& line : LogSinceStart()) {
        EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("1185420379"), std::string::npos) << line.text;
    }
}

TEST_F(AnalyticsModule, AttributionWithoutATokenStaysInert)
{
    AnalyticsHelper* analytics = StartToolkit({ToolkitWrapperId::Adjust});
    ASSERT_NE(analytics, nullptr);
    // A missing token is a warning and not a failed start: the helper exists and takes calls.
    EXPECT_TRUE(Logged(LogLevel::Warning, "Adjust Token not set, skipping."));
    analytics->TrackEvent("abc123", nullptr);
    // The whole log is empty, so the start event is missing too, not just the tracked one.
    EXPECT_TRUE(Events("adjust").empty());
}

TEST(AdjustAppSecret, ParsesFiveNumbersAndIgnoresNoise)
{
    struct Case {
        const char* raw;
        std::vector<std::int64_t> numbers;
    };
    // The parser skips what is not a number and keeps the rest in order. In the third case the
    // empty piece and the x are dropped, the largest 64-bit value is kept and the 20-digit one is
    // dropped because it does not fit, leaving two numbers. It does not insist on five: four in
    // give four out.
    const Case cases[] = {
        {"(1, 317263094 ,1185420379,1650922563, 1897350110)", {1, 317263094, 1185420379, 1650922563, 1897350110}},
        {"1,2,3,4", {1, 2, 3, 4}},
        {"1,,x,9223372036854775807,99999999999999999999", {1, 9223372036854775807}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustWrapper::ParseAppSecret(c.raw), c.numbers) << c.raw;
}
