// The ad-mediation wrapper over the simulated network: what each shown video does reaches
// the wrapper's events in order, loads and requests are counted once, failures and
// latency on real time.
#include <gtest/gtest.h>

#include "game/toolkit/advertising/MopubWrapper.h"
#include "tests/game/toolkit/ToolkitTestSupport.h"

using namespace toolkit_test;
using QuorvelGames::Wrappers::AdvertisingWrapperId;
using QuorvelGames::Wrappers::Advertising::MopubWrapper;

namespace {
// Records what the wrapper reports while the simulated network plays ads. Start builds the whole
// chain and subscribes to the wrapper's events; tests call the advertising helper, or the wrapper
// itself, then step time and compare the recorded list.
class MopubOverNetwork : public ToolkitTest {
protected:
    // A started toolkit whose one wrapper is the ad-mediation wrapper; its events are
    // recorded as "Type:Event".
    void Start(Ads::AdNetworkSettings settings = FastNetwork())
    {
        WriteConfig(kUnitsConfig);
        // Done before the toolkit is built; m_analytics then shows which ad requests and
        // impressions were reported.
        UseRecordingAnalytics();
        m_toolkit = BuildToolkit({AdvertisingWrapperId::Mopub}, std::move(settings));
        m_toolkit->Init();
        Step(0.2f);
        ASSERT_TRUE(m_toolkit->IsInitialized());
        m_ads = m_toolkit->Advertising();
        ASSERT_EQ(m_ads->WrapperList().size(), 1u);
        // The helper's list hands out a more general wrapper type. The cast gives access to the
        // wrapper itself and fails the test if another kind was created.
        m_wrapper = dynamic_cast<MopubWrapper*>(m_ads->WrapperList()[0].get());
        ASSERT_NE(m_wrapper, nullptr);
        // Makes one handler per event. The name is kept as a bare pointer, which is fine for
        // string literals, and the handler writes into this fixture, so it must not be called
        // after the fixture is gone.
        const auto record = [this](const char* what) {
            return [this, what](Wrappers::AbstractWrapper*, AdvertisingType type) {
                events.push_back(EnumName(type) + ":" + what);
            };
        };
        m_wrapper->OnAdPreloaded.Subscribe(record("Preloaded"));
        m_wrapper->OnAdSuccess.Subscribe(record("Success"));
        m_wrapper->OnAdRewardReceived.Subscribe(record("RewardReceived"));
        m_wrapper->OnAdDismissed.Subscribe(record("Dismissed"));
        m_wrapper->OnAdFailed.Subscribe(record("Failed"));
        m_wrapper->OnAdClicked.Subscribe(record("Clicked"));
    }

    QuorvelToolkit* m_toolkit = nullptr;
    AdvertisingHelper* m_ads = nullptr;
    // Owned by the helper's list, and so valid only as long as that toolkit lives; another Start
    // sets it anew.
    MopubWrapper* m_wrapper = nullptr;
    // Filled in the order of the calls. Start does not empty it, so tests with several phases
    // clear it themselves.
    std::vector<std::string> events;
};
} // namespace

TEST_F(MopubOverNetwork, EachNextVideoOutcomeReachesTheWrapperInOrder)
{
    struct Case {
        Ads::RewardedOutcome outcome;
        std::vector<std::string> events;
    };
    // The order carries meaning: a late reward arrives after the dismissal, so a dismissal does
    // not prove that there is none. A failing video has already reported Success, and no Dismissed
    // follows it.
    const Case cases[] = {
        {Ads::RewardedOutcome::Reward,
         {"Rewarded:Preloaded", "Rewarded:Success", "Rewarded:RewardReceived", "Rewarded:Dismissed"}},
        {Ads::RewardedOutcome::NoReward, {"Rewarded:Preloaded", "Rewarded:Success", "Rewarded:Dismissed"}},
        {Ads::RewardedOutcome::LateReward,
         {"Rewarded:Preloaded", "Rewarded:Success", "Rewarded:Dismissed", "Rewarded:RewardReceived"}},
        {Ads::RewardedOutcome::Fail, {"Rewarded:Preloaded", "Rewarded:Success", "Rewarded:Failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.outcome));
        // Each pass starts a new toolkit, so the clock is set back to keep the time of the
        // previous pass out of it.
        Time::Reset();
        Start();
        m_ads->PreloadRewarded();
        Step(0.2f);
        ASSERT_TRUE(m_ads->IsRewardedReady());
        // Set before the show, since it applies to the next video; the check below finds it used
        // up afterwards.
        m_network->SetNextRewardedOutcome(c.outcome);
        m_ads->ShowRewarded("multiply_coins", "");
        // Long enough for the video to run to its end, including a reward that comes after the
        // close.
        Step(3.0f);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(m_network->Showing().has_value());
        EXPECT_FALSE(m_ads->IsRewardedReady()) << "a shown video is used up";
        EXPECT_EQ(m_network->NextRewardedOutcome(), std::nullopt) << "the outcome applied to that video only";
        if (c.outcome == Ads::RewardedOutcome::NoReward) {
            EXPECT_TRUE(Logged(LogLevel::Info, "WATCH TIME : "));
        }
        if (c.outcome == Ads::RewardedOutcome::Fail) {
            EXPECT_TRUE(Logged(LogLevel::Error, "Advertising request failed : unit-rewarded VIDEO_PLAYBACK_ERROR"));
        }
        events.clear();
    }
}

TEST_F(MopubOverNetwork, ShowingAVideoThatIsNotLoadedLoadsItThenShowsIt)
{
    Ads::AdNetworkSettings settings = FastNetwork();
    // Half a second is long enough for the video to be on screen still after the 0.2 second step,
    // and short enough to be over after the further 1.5 seconds.
    settings.rewardedSeconds = 0.5f;
    Start(settings);
    m_ads->ShowRewarded("free_item", "HAT_1");
    EXPECT_TRUE(events.empty());
    // The show call has started a load and waits for it; nothing is reported until the network
    // answers.
    EXPECT_TRUE(m_ads->IsRewardedLoading());
    Frame();
    EXPECT_TRUE(events.empty()) << "the load answers after its latency";
    Step(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"Rewarded:Preloaded", "Rewarded:Success"}));
    EXPECT_TRUE(m_network->Showing().has_value());
    EXPECT_EQ(m_network->Requests(Ads::AdFormat::RewardedVideo), 1);
    EXPECT_TRUE(m_analytics->requests.empty()) << "a show request is not reported as an ad request";
    Step(1.5f);
    EXPECT_EQ(events.back(), "Rewarded:Dismissed");

    // A preload turns a pending show into a plain preload.
    events.clear();
    // The earlier video is used up, so this call has to load again. The preload that follows
    // replaces the intention to show, and the load ends with Preloaded alone.
    m_ads->ShowRewarded("free_item", "HAT_1");
    m_ads->PreloadRewarded();
    Step(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"Rewarded:Preloaded"}));
    EXPECT_FALSE(m_network->Showing().has_value());

    // A pending show belongs to its format: a rewarded video that finishes loading while an
    // interstitial show is pending is not shown.
    events.clear();
    m_ads->HideAds();
    // The step before left a loaded video. It is thrown away so that the next preload really has
    // to load and finish while the interstitial is pending.
    m_network->Expire(Ads::AdFormat::RewardedVideo);
    Frame();
    m_ads->PreloadRewarded();
    m_wrapper->ShowInterstitial("settings");
    Step(0.3f);
    // Both loads end, the rewarded one first, but Success appears for the interstitial alone.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Rewarded:Preloaded", "Interstitial:Preloaded", "Interstitial:Success"}));
    ASSERT_TRUE(m_network->Showing().has_value());
    EXPECT_EQ(m_network->Showing()->format, Ads::AdFormat::Interstitial);
}

TEST_F(MopubOverNetwork, PreloadsAreRequestedAndReportedOnce)
{
    Start();
    m_ads->PreloadRewarded();
    // Made while the first load is still running, so it joins that load: no second request and no
    // event of its own.
    m_ads->PreloadRewarded();
    Step(0.2f);
    m_ads->PreloadRewarded(); // already loaded: answers at once
    EXPECT_EQ(m_network->Requests(Ads::AdFormat::RewardedVideo), 1);
    ASSERT_EQ(m_analytics->requests.size(), 1u);
    EXPECT_EQ(m_analytics->requests[0], std::make_pair(AdvertisingType::Rewarded, std::string("unit-rewarded")));
    // Three calls give two events: one when the load ended, shared by the first two calls, and one
    // at once for the call that found the video loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"Rewarded:Preloaded", "Rewarded:Preloaded"}));

    events.clear();
    m_ads->ShowBanner(BannerPosition::BottomCenter);
    m_ads->ShowBanner(BannerPosition::BottomCenter);
    // For a banner, Success is reported with each call and before anything is on screen; the
    // banner becomes visible after the load, hence the step below.
    EXPECT_EQ(events, (std::vector<std::string>{"Banner:Success", "Banner:Success"}));
    EXPECT_EQ(m_network->Requests(Ads::AdFormat::Banner), 1);
    EXPECT_EQ(m_analytics->requests.back(), std::make_pair(AdvertisingType::Banner, std::string("unit-banner")));
    Step(0.2f);
    ASSERT_TRUE(m_network->VisibleBanner().has_value());
    EXPECT_TRUE(m_ads->Backdrop().IsVisible());
    m_ads->HideBanner();
    // Hiding takes effect without a frame, for the banner and its backdrop alike.
    EXPECT_FALSE(m_network->VisibleBanner().has_value());
    EXPECT_FALSE(m_ads->Backdrop().IsVisible());
}

TEST_F(MopubOverNetwork, FailuresAreForgottenAndNamedByType)
{
    Ads::AdNetworkSettings settings = FastNetwork();
    // Without fill the network answers the request with a failure and not with an ad.
    settings.SetFill(Ads::AdFormat::Interstitial, false);
    Start(settings);
    m_ads->PreloadInterstitial();
    Step(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"Interstitial:Failed"}));
    // The loading mark is cleared on failure; if it stayed, later preloads would wait for a load
    // that has already ended.
    EXPECT_FALSE(m_ads->IsInterstitialLoading());
    EXPECT_TRUE(Logged(LogLevel::Error, "Advertising request failed : unit-interstitial NO_FILL"));

    // A failure for an ad unit that is none of the three configured.
    events.clear();
    // Sent straight to the network, past the wrapper, which still hears the failure and must
    // report it without a matching type.
    m_network->RequestInterstitialAd("some-other-unit", "", "");
    Step(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"Unknown:Failed"}));
}

TEST_F(MopubOverNetwork, LatencyAndCountdownRunOnRealTime)
{
    Ads::AdNetworkSettings settings = FastNetwork();
    settings.loadLatency = 2.0f;
    settings.interstitialSeconds = 3.0f;
    // A negative value switches auto-close off, so the ad stays until it is closed.
    settings.autoCloseSeconds = -1.0f;
    Start(settings);
    Time::SetTimeScale(0.0f); // game time stopped, as under a pause screen
    m_ads->PreloadInterstitial();
    // 1.9 seconds is just under the latency of 2, and the 0.2 added next brings it to 2.1, so the
    // ad becomes ready between the two checks.
    Step(1.9f);
    EXPECT_FALSE(m_ads->IsInterstitialReady());
    Step(0.2f);
    EXPECT_TRUE(m_ads->IsInterstitialReady());

    m_ads->ShowInterstitial("settings");
    Step(0.1f);
    ASSERT_TRUE(m_network->Showing().has_value());
    EXPECT_EQ(m_network->Showing()->format, Ads::AdFormat::Interstitial);
    EXPECT_FALSE(m_network->Close()) << "the close button waits for the countdown";
    // With the 0.1 stepped before, 3.1 seconds have passed, just over the 3 second countdown.
    Step(3.0f);
    EXPECT_TRUE(m_network->Showing()->canClose);
    Step(5.0f);
    EXPECT_TRUE(m_network->Showing().has_value()) << "without auto-close it waits for a close";
    EXPECT_TRUE(m_network->Click());
    EXPECT_TRUE(m_network->Close());
    // A frame passes after the close before the events and the capping are read.
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Interstitial:Preloaded", "Interstitial:Success",
                                                "Interstitial:Clicked", "Interstitial:Dismissed"}));
    EXPECT_FALSE(m_ads->IsDisplayAllowedByCapping()) << "the close starts the capping window";
}

TEST_F(MopubOverNetwork, ImpressionsAreReportedWithThePlacementsOfTheirFormat)
{
    Start();
    struct Case {
        const char* format;
        // A closure, because the three formats are shown through calls with different arguments.
        std::function<void()> show;
        std::string placement, detail;
    };
    // The banner has no placement and the interstitial no detail. The interstitial comes after the
    // rewarded video, so a detail left over from that video would show up there.
    const Case cases[] = {
        {"Banner", [&] { m_ads->ShowBanner(BannerPosition::BottomCenter); }, "", ""},
        {"Rewarded Video", [&] { m_ads->ShowRewarded("lootbox", "GATE_2"); }, "lootbox", "GATE_2"},
        {"Fullscreen", [&] { m_wrapper->ShowInterstitial("passport"); }, "passport", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Emptied before each show, so that the single impression expected below belongs to this
        // format.
        m_analytics->impressions.clear();
        c.show();
        Step(1.0f);
        ASSERT_EQ(m_analytics->impressions.size(), 1u);
        const auto& impression = m_analytics->impressions[0];
        // The quotes and the member name are part of the search, so the format must be the value
        // of adunit_format and not a word elsewhere in the payload.
        EXPECT_NE(impression.payload.find(std::string("\"adunit_format\":\"") + c.format + "\""), std::string::npos)
            << impression.payload;
        EXPECT_EQ(impression.placement, c.placement);
        EXPECT_EQ(impression.detail, c.detail);
        EXPECT_TRUE(Logged(LogLevel::Info, "json : " + impression.payload));
    }
}
