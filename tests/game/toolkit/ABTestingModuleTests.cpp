// The A/B module over the local remote-config service: the start-up wait for the first
// fetch with its 20 s real-time limit, defaults from the remote-values asset, activation
// and user properties, failures, and the settings file of the stand-in.
#include <gtest/gtest.h>

#include "engine/resources/ContentError.h"
#include "game/toolkit/abtesting/ABTestingHelper.h"
#include "game/toolkit/abtesting/FirebaseABWrapper.h"
#include "sdk/analytics/LocalAnalyticsServices.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace services_test;
using QuorvelGames::ABTestingHelper;
using RemoteConfig::FetchOutcome;
using RemoteConfig::LocalRemoteConfig;
using RemoteConfig::RemoteConfigSettings;

namespace {
// Runs the toolkit's start-up against a local remote-config service whose latency, outcome and
// values each test chooses. Start builds the toolkit, adds the service, sets one default of each
// type and calls Init; the test then steps frames until the toolkit reports that it is
// initialized. A completion callback notes the time and whether fetched values were already in
// use, since both may have changed by the time the test looks. What was reported to analytics is
// read back from the event log as user properties.
class ABTestingModule : public ServicesTest {
protected:
    // A toolkit with the Firebase analytics wrapper and the A/B module over a remote service
    // answering with `settings`; Init has run.
    void Start(RemoteConfigSettings settings)
    {
        m_toolkit = BuildToolkit({});
        // Must follow BuildToolkit, which provides the scene, and come before Init, which starts
        // the fetch.
        m_remote = m_scene->AddSystem<LocalRemoteConfig>(std::move(settings));
        m_toolkit->m_analyticsModulesList = {QuorvelGames::Wrappers::AnalyticsWrapperId::Firebase};
        QuorvelGames::QuorvelRemoteConfig values;
        // "speed" is the one default that Server() doesn't override, which shows that a fetch
        // leaves other keys alone.
        values.stringValues = {{"nothing", "classic"}};
        values.booleanValues = {{"tutorial", true}};
        values.intValues = {{"lives", 3}};
        values.floatValues = {{"speed", 1.5f}};
        m_toolkit->m_remoteValues = values;
        // Subscribed before Init, so that completion can't be missed.
        m_toolkit->OnInitComplete.Subscribe([this] {
            m_completedAt = Time::realtimeSinceStartup();
            m_fetchedAtComplete = m_toolkit->ABTesting()->IsFetchedFromRemote();
        });
        m_toolkit->Init();
    }
    std::map<std::string, std::string> UserProperties() const
    {
        std::map<std::string, std::string> out;
        // Properties are recorded again when values change; a later event overwrites an earlier
        // one in the map, leaving the latest value of each.
        for (const RecordedEvent& e : Events("firebase"))
            if (e.name == "user_property")
                out[e.params.Find("name")->ToText()] = e.params.Find("value")->ToText();
        return out;
    }
    // Asks the toolkit at each call, so it follows along when a test calls Start more than once.
    ABTestingHelper* AB() const { return m_toolkit->ABTesting(); }

    LocalRemoteConfig* m_remote = nullptr;
    // Negative until completion, so a start-up that never finished can't be taken for one that
    // finished at once.
    float m_completedAt = -1.0f;
    bool m_fetchedAtComplete = false;
};

// The values are text, as the service holds them; the typed getters convert them, so "5" is read
// as 5 and "false" as false.
RemoteConfigSettings Server(float latency, FetchOutcome outcome = FetchOutcome::Success)
{
    RemoteConfigSettings s;
    s.values = {{"nothing", "group_b"}, {"tutorial", "false"}, {"lives", "5"}};
    s.fetchLatency = latency;
    s.fetchOutcome = outcome;
    return s;
}
} // namespace

TEST_F(ABTestingModule, AFetchAnsweredInTimeIsActiveBeforeTheToolkitIsReady)
{
    Start(Server(2.0f));
    ASSERT_NE(AB(), nullptr);
    // Well inside the 2 s latency, so the fetch is still under way.
    Step(0.2f);
    EXPECT_EQ(AB()->GetStringParam("nothing"), "classic") << "the defaults answer while the fetch runs";
    ASSERT_TRUE(StepUntil([&] { return m_toolkit->IsInitialized(); }, 5.0f));
    // Accepts 2.0 to 2.4 s: the latency plus a small margin for the rest of start-up.
    EXPECT_NEAR(m_completedAt, 2.2f, 0.2f);
    // The flag was taken inside the completion callback, so listeners there can already rely on
    // the fetched values.
    EXPECT_TRUE(m_fetchedAtComplete);
    EXPECT_EQ(AB()->GetStringParam("nothing"), "group_b");
    EXPECT_EQ(AB()->GetIntParam("lives"), 5);
    EXPECT_FLOAT_EQ(AB()->GetFloatParam("speed"), 1.5f) << "a key the server lacks keeps its default";
    EXPECT_FALSE(AB()->GetBoolParam("tutorial"));
    EXPECT_EQ(AB()->GetStringParam("unknown"), "");
    // Every key of the defaults, typed by its default: a bool as 1 or 0.
    EXPECT_EQ(UserProperties(), (std::map<std::string, std::string>{
                                    {"nothing", "group_b"}, {"tutorial", "0"}, {"lives", "5"}, {"speed", "1.5"}}));
    EXPECT_TRUE(Logged(LogLevel::Info, "Remote data loaded and ready"));

    // The cast also proves that the module chose the Firebase wrapper.
    auto* wrapper = dynamic_cast<QuorvelGames::Wrappers::ABTesting::FirebaseABWrapper*>(AB()->Wrapper());
    ASSERT_NE(wrapper, nullptr);
    wrapper->LogInstanceId();
    Frame();
    EXPECT_TRUE(Logged(LogLevel::Info, "Firebase instance token received"));
    EXPECT_EQ(CountLogged("local-instance-"), 0) << "the token itself is never logged";
}

TEST_F(ABTestingModule, ALateFetchLetsTheChainGoOnAfterTwentySecondsThenStillApplies)
{
    Start(Server(25.0f));
    // With game time stopped, a limit or latency measured in scaled time would never run out.
    Time::SetTimeScale(0.0f); // the limit is real time
    ASSERT_TRUE(StepUntil([&] { return m_toolkit->IsInitialized(); }, 30.0f));
    // The 20 s limit ends the wait, not the 25 s answer.
    EXPECT_NEAR(m_completedAt, 20.2f, 0.2f);
    EXPECT_FALSE(m_fetchedAtComplete);
    EXPECT_TRUE(Logged(LogLevel::Error, "Firebase fetch timeout"));
    // The defaults are reported as user properties when the wait is given up, so analytics has
    // values even without a fetch.
    EXPECT_EQ(UserProperties()["nothing"], "classic");
    EXPECT_EQ(UserProperties()["tutorial"], "1");

    // From about 20.2 s this reaches 25.7 s, just past the late answer, which then replaces the
    // defaults and reports the properties again.
    Step(5.5f);
    EXPECT_TRUE(AB()->IsFetchedFromRemote());
    EXPECT_EQ(UserProperties()["nothing"], "group_b");
}

TEST_F(ABTestingModule, FailuresKeepTheDefaultsAndNeverMarkFetched)
{
    struct Case {
        FetchOutcome outcome;
        const char* line;
        float readyBefore;
    };
    // An answered failure or throttling lets start-up go on within 1 s. Only a fetch that never
    // answers has to wait out the 20 s limit, hence 21 s.
    const Case cases[] = {{FetchOutcome::Failure, "Fetch failed for unknown reason", 1.0f},
                          {FetchOutcome::Throttled, "Fetch throttled until ", 1.0f},
                          {FetchOutcome::Never, "Firebase fetch timeout", 21.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Start(Server(0.2f, c.outcome));
        ASSERT_TRUE(StepUntil([&] { return m_toolkit->IsInitialized(); }, c.readyBefore));
        // The time-out is logged as an error, while failures that the service reports are logged
        // as information.
        EXPECT_TRUE(Logged(c.outcome == FetchOutcome::Never ? LogLevel::Error : LogLevel::Info, c.line));
        EXPECT_FALSE(AB()->IsFetchedFromRemote());
        EXPECT_EQ(AB()->GetStringParam("nothing"), "classic");
    }
}

TEST_F(ABTestingModule, UnavailableDependenciesSetNoDefaultsAndFetchNothing)
{
    RemoteConfigSettings settings = Server(0.2f);
    // Set before Start, which hands the settings over to the service.
    settings.dependencies = AnalyticsSdk::DependencyStatus::UnavailableOther;
    Start(settings);
    // Failed dependencies end the wait at once; the 20 s limit plays no part.
    ASSERT_TRUE(StepUntil([&] { return m_toolkit->IsInitialized(); }, 1.0f));
    EXPECT_TRUE(Logged(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_EQ(m_remote->Fetches(), 0);
    // "classic" was given to the toolkit but is not returned, because the defaults are applied
    // only after the dependency check passes.
    EXPECT_EQ(AB()->GetStringParam("nothing"), "") << "no defaults were set";
}

TEST_F(ABTestingModule, AnUpdateFetchesAgainAndACachedAnswerComesAtOnce)
{
    Start(Server(0.5f));
    ASSERT_TRUE(StepUntil([&] { return m_toolkit->IsInitialized(); }, 2.0f));
    // Changed on the server after the first fetch, so a fresh answer would differ from the cached
    // one.
    m_remote->Settings().values["nothing"] = "group_c";
    AB()->UpdateRemoteParams();
    Step(0.1f);
    // The second request is counted even though its answer doesn't come from the server.
    EXPECT_EQ(m_remote->Fetches(), 2);
    EXPECT_EQ(AB()->GetStringParam("nothing"), "group_b") << "within 3 hours the cached values answer";
}

TEST(RemoteConfigSettingsFile, MembersAreCheckedAndNamed)
{
    const RemoteConfigSettings s = RemoteConfigSettings::Parse(
        R"({"values": {"nothing": "b", "speed": 2.5, "on": true}, "fetchLatency": 25, "fetchOutcome": "never"})",
        "f.json");
    // Numbers and booleans in the file become text, the same form that Server() uses.
    EXPECT_EQ(s.values.at("nothing"), "b");
    EXPECT_EQ(s.values.at("speed"), "2.5");
    EXPECT_EQ(s.values.at("on"), "true");
    EXPECT_FLOAT_EQ(s.fetchLatency, 25.0f);
    EXPECT_EQ(s.fetchOutcome, FetchOutcome::Never);

    // Each entry pairs a faulty document with what the message must contain: the path of the bad
    // member, or the name of an unknown one.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"fetchLatency": -1})", "/fetchLatency"},      {R"({"fetchOutcome": "sometimes"})", "/fetchOutcome"},
        {R"({"values": {"k": [1]}})", "/values/k"},        {R"({"latency": 1})", "unknown member \"latency\""},
        {R"({"dependencies": "Maybe"})", "/dependencies"},
    };
    for (const auto& [text, fragment] : bad) {
        try {
            RemoteConfigSettings::Parse(text, "remote-config.json");
            // Reached only if Parse accepted the document. An exception of another type isn't
            // caught here and fails the test as well.
            ADD_FAILURE() << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("remote-config.json"), std::string::npos) << e.what();
        }
    }
}
