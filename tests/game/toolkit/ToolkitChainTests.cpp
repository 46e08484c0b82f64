// The toolkit's start-up chain: strict order, completion with nothing configured,
// repeated Init, and the modules reached through the registry.
#include <gtest/gtest.h>

#include "game/toolkit/WrapperFactory.h"
#include "tests/game/toolkit/ToolkitTestSupport.h"

using namespace toolkit_test;
using QuorvelGames::Wrappers::ABTestingWrapperId;
using QuorvelGames::Wrappers::AdvertisingWrapperId;
using QuorvelGames::Wrappers::AnalyticsWrapperId;

namespace {
using ToolkitChain = ToolkitTest;

// An A/B module that holds the chain until released.
class HeldABTesting : public AbstractHelper {
public:
    void Init(CMP::AbstractCMPManager* cmp) override
    {
        AbstractHelper::Init(cmp);
        ++inits;
    }
    void Release() { NotifyInitSuccess(); }
    int inits = 0;
    const QuorvelRemoteConfig* remoteValues = nullptr;
};
} // namespace

TEST_F(ToolkitChain, CompletesInsideInitWithNothingConfigured)
{
    // No configuration asset, empty lists, no remote values, no modules registered: the
    // game must still get past its splash state.
    QuorvelToolkit* toolkit = BuildToolkit({});
    std::vector<std::string> calls;
    toolkit->OnInitComplete.Subscribe(
        [&] { calls.push_back(toolkit->IsInitialized() ? "first:true" : "first:false"); });
    toolkit->OnInitComplete.Subscribe([&] { calls.push_back("second"); });

    toolkit->AskForConsent(); // before Init: no consent manager, nothing happens
    toolkit->Init();

    EXPECT_EQ(calls, (std::vector<std::string>{"first:false", "second"}));
    EXPECT_TRUE(toolkit->IsInitialized());
    EXPECT_FALSE(toolkit->IsInitializing());
    EXPECT_EQ(toolkit->GetConfig(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "No valid ad config found, please generate one"));
    ASSERT_NE(toolkit->Advertising(), nullptr);
    EXPECT_FALSE(toolkit->Advertising()->IsRewardedReady());
    EXPECT_FLOAT_EQ(toolkit->Advertising()->InterstitialCappingTime(), 30.0f);
    EXPECT_FALSE(toolkit->IsConsentDisplayed());

    toolkit->Init();
    EXPECT_TRUE(Logged(LogLevel::Info, "QuorvelToolkit is already initialized"));
    EXPECT_EQ(calls.size(), 2u) << "OnInitComplete is raised once";
}

TEST_F(ToolkitChain, UnbuiltWrappersWarnAndTheChainGoesOn)
{
    // Ids whose wrapper classes are not part of this build, and remote values without an
    // A/B module: each unknown id warns, and the chain still completes.
    QuorvelToolkit* toolkit = BuildToolkit({});
    toolkit->m_analyticsModulesList = {AnalyticsWrapperId::Adjust, AnalyticsWrapperId::Firebase};
    toolkit->m_remoteValues = QuorvelRemoteConfig{};
    auto previous = Wrappers::WrapperFactory::Register(ABTestingWrapperId::FirebaseRemoteConfig, nullptr);
    auto previousAdjust = Wrappers::WrapperFactory::Register(AnalyticsWrapperId::Adjust, nullptr);
    auto previousFirebase = Wrappers::WrapperFactory::Register(AnalyticsWrapperId::Firebase, nullptr);
    QuorvelModules().analytics = nullptr;
    QuorvelModules().abTesting = nullptr;

    toolkit->Init();

    EXPECT_TRUE(toolkit->IsInitialized());
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unknown wrapper : Adjust"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unknown wrapper : Firebase"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unknown wrapper : FirebaseRemoteConfig"));
    Wrappers::WrapperFactory::Register(ABTestingWrapperId::FirebaseRemoteConfig, previous);
    Wrappers::WrapperFactory::Register(AnalyticsWrapperId::Adjust, previousAdjust);
    Wrappers::WrapperFactory::Register(AnalyticsWrapperId::Firebase, previousFirebase);
}

TEST_F(ToolkitChain, EachStepWaitsForThePreviousOneInOrder)
{
    WriteConfig(kUnitsConfig);
    UseRecordingAnalytics(/*hold=*/true);
    HeldABTesting* ab = nullptr;
    QuorvelModules().abTesting = [&](ABTestingWrapperId, const QuorvelRemoteConfig* remoteValues) {
        auto module = std::make_unique<HeldABTesting>();
        module->remoteValues = remoteValues;
        ab = module.get();
        return std::unique_ptr<AbstractHelper>(std::move(module));
    };
    QuorvelToolkit* toolkit = BuildToolkit({AdvertisingWrapperId::Mopub});
    toolkit->m_remoteValues = QuorvelRemoteConfig{{{"nothing", "classic"}}, {}, {}, {}};
    int completions = 0;
    toolkit->OnInitComplete.Subscribe([&] { ++completions; });

    toolkit->Init();
    ASSERT_NE(m_analytics, nullptr);
    ASSERT_NE(ab, nullptr);
    ASSERT_NE(ab->remoteValues, nullptr);
    EXPECT_EQ(ab->remoteValues->stringValues.at(0).id, "nothing");
    EXPECT_EQ(m_analytics->inits, 1);
    toolkit->Init();
    EXPECT_TRUE(Logged(LogLevel::Info, "QuorvelToolkit is already initializing"));

    // Analytics holds the chain: the ad SDK is not even asked to start.
    Step(1.0f);
    EXPECT_FALSE(m_network->IsSdkInitialized());
    EXPECT_EQ(m_network->PendingDeliveries(), 0u);

    // Analytics ready: the advertising module starts its wrapper, which waits for the SDK.
    m_analytics->Release();
    EXPECT_EQ(ab->inits, 0);
    Frame();
    EXPECT_EQ(ab->inits, 0) << "the SDK answers after its latency, never inside the call";
    Step(0.2f);
    EXPECT_TRUE(m_network->IsSdkInitialized());
    EXPECT_EQ(ab->inits, 1) << "the A/B module starts once advertising is ready";
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(toolkit->IsInitializing());

    ab->Release();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(toolkit->IsInitialized());
    EXPECT_FALSE(toolkit->IsInitializing());
    EXPECT_EQ(toolkit->Analytics<RecordingAnalytics>(), m_analytics);
    EXPECT_EQ(toolkit->AdReports(), static_cast<AdTracking*>(m_analytics));
}

TEST_F(ToolkitChain, AdvertisingModuleWithoutAdUnitsReportsReadyAndStaysInert)
{
    WriteConfig(R"({"interstitialCappingTime": 12})");
    QuorvelToolkit* toolkit = BuildToolkit({AdvertisingWrapperId::Mopub});
    toolkit->Init();
    EXPECT_TRUE(toolkit->IsInitialized());
    EXPECT_TRUE(Logged(LogLevel::Warning, "No AdUnit specified for current target"));
    EXPECT_FLOAT_EQ(toolkit->Advertising()->InterstitialCappingTime(), 12.0f);
    toolkit->Advertising()->PreloadRewarded();
    Step(1.0f);
    EXPECT_EQ(m_network->Requests(Ads::AdFormat::RewardedVideo), 0);
}
