// The ad manager's rewarded flow over the toolkit and the simulated network: the three
// outcomes of a shown video (reward before the close, reward after it, no reward), the
// loading time-out on game time, the wait for a video that is not loaded yet, and the
// interstitial-day bookkeeping. Analytics go through a Facebook back-end, whose events the
// local event log records.
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/SaveManager.h"
#include "game/services/ServicesTestSupport.h"

namespace {
using namespace services_test;
using Ads::AdFormat;
using Ads::RewardedOutcome;
using QuorvelGames::AdvertisingType;
using QuorvelGames::Wrappers::AdvertisingWrapperId;

// One outcome raised by the ad manager. They are kept in the order raised, so the tests can
// compare both the sequence and the gaps between them.
struct Outcome {
    std::string what; // "received", "dismissed", "failed"
    std::string placement;
    // Game time in seconds, on the same clock as m_closedAt, so the two can be subtracted.
    float time;
};

class AdManagerTest : public ServicesTest {
protected:
    // The config and the recording analytics are set up here because StartAds builds the services
    // afterwards.
    void SetUp() override
    {
        ServicesTest::SetUp();
        WriteConfig(toolkit_test::kUnitsConfig);
        UseRecordingAnalytics();
    }

    // The scene with the ad manager; runs the first frame (Start), then, with `waitForVideo`,
    // until a rewarded video is loaded.
    void StartAds(Ads::AdNetworkSettings settings = toolkit_test::FastNetwork(), bool waitForVideo = true)
    {
        BuildServices({AnalyticsWrapperId::FACEBOOK_ANALYTICS}, true, {AdvertisingWrapperId::Mopub},
                      std::move(settings));
        // The three outcome handlers are attached before the first frame, so no outcome can be
        // raised unheard.
        m_ads->OnRewardReceived.Subscribe([this](const std::string& p) {
            m_outcomes.push_back({"received", p, Time::time()});
        });
        m_ads->OnRewardDismissed.Subscribe([this](const std::string& p) {
            m_outcomes.push_back({"dismissed", p, Time::time()});
            // Sampled inside the handler: the count must already include the new preload when the
            // dismissal is announced.
            m_requestsAtDismissal = m_network->Requests(AdFormat::RewardedVideo);
        });
        m_ads->OnRewardFailed.Subscribe([this](const std::string& p) {
            m_outcomes.push_back({"failed", p, Time::time()});
        });
        Frame();
        ASSERT_NE(m_toolkit->Advertising(), nullptr);
        // The toolkit's own close event gives the reference moment for the delays. Other formats
        // are ignored so that they cannot move it.
        m_toolkit->Advertising()->OnAdDismissed.Subscribe([this](AdvertisingType type) {
            if (type == AdvertisingType::Rewarded) {
                m_closedAt = Time::time();
                m_requestsAtClose = m_network->Requests(AdFormat::RewardedVideo);
            }
        });
        if (waitForVideo) {
            ASSERT_TRUE(StepUntil([this] { return m_ads->IsRewardedReady(); }, 3.0f));
        }
        // Drops what start-up recorded, so the event lists in the tests begin with their own
        // requests.
        SkipEvents();
    }

    // Leaves the times out, since they are compared separately with a tolerance.
    std::vector<std::string> What() const
    {
        std::vector<std::string> out;
        for (const Outcome& o : m_outcomes)
            out.push_back(o.what + ":" + o.placement);
        return out;
    }
    std::vector<std::string> RewardedEvents() const { return EventNames("facebook", "ad_rewarded_"); }

    std::vector<Outcome> m_outcomes;
    // The three values below stay at -1 until a rewarded video has closed or been dismissed, which
    // keeps "did not happen" apart from a real time or count.
    float m_closedAt = -1.0f;
    int m_requestsAtClose = -1;
    int m_requestsAtDismissal = -1;
};

// One frame, taken as 1/60 s. Delays are checked to within two frames, about 0.033 s, because
// timers can only expire on a frame.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(AdManagerTest, RewardBeforeTheCloseIsPaidAtOnceAndTheDismissalFollowsFourSecondsAfterTheClose)
{
    StartAds();
    m_ads->ShowRewarded("multiply_coins", "");
    // Ready at once: shown in the same frame.
    ASSERT_TRUE(m_network->Showing().has_value());
    // Long enough for the video, its close and the 4 s that follow.
    Step(7.0f);

    ASSERT_EQ(What(), (std::vector<std::string>{"received:multiply_coins", "dismissed:multiply_coins"}));
    ASSERT_GT(m_closedAt, 0.0f);
    // The reward is paid while the video is still open; only the dismissal waits for the close.
    EXPECT_LT(m_outcomes[0].time, m_closedAt);
    EXPECT_NEAR(m_outcomes[1].time - m_closedAt, 4.0f, 2 * kFrame);
    EXPECT_EQ(RewardedEvents(),
              (std::vector<std::string>{"ad_rewarded_asked", "ad_rewarded_started", "ad_rewarded_complete"}));
    const RecordedEvent complete = Events("facebook").back();
    // An empty detail is still sent as a key, so the set of parameters does not depend on the
    // caller.
    EXPECT_EQ(complete.params.Keys(), (std::vector<std::string>{"placement", "detail", "level_index"}));
    EXPECT_EQ(complete.params.Find("placement")->Get<std::string>(), "multiply_coins");
    EXPECT_EQ(complete.params.Find("level_index")->Get<int>(), 1);
}

TEST_F(AdManagerTest, RewardReportedAfterTheCloseCancelsTheDismissal)
{
    StartAds();
    m_network->SetNextRewardedOutcome(RewardedOutcome::LateReward); // 1 s after the close
    m_ads->ShowRewarded("vip_contract", "");
    // Runs past the moment when a dismissal 4 s after the close would have come, so its absence
    // from the list means it was cancelled and not merely pending.
    Step(10.0f);

    ASSERT_EQ(What(), (std::vector<std::string>{"received:vip_contract"}));
    EXPECT_GT(m_outcomes[0].time, m_closedAt);
    EXPECT_EQ(RewardedEvents(),
              (std::vector<std::string>{"ad_rewarded_asked", "ad_rewarded_started", "ad_rewarded_complete"}));
}

TEST_F(AdManagerTest, CloseWithoutRewardPreloadsThenDismissesFourSecondsLater)
{
    StartAds();
    // Applies to the next video shown, so it has to be set before ShowRewarded.
    m_network->SetNextRewardedOutcome(RewardedOutcome::NoReward);
    m_ads->ShowRewarded("free_item", "OUTFIT_HAT_1");
    Step(7.0f);

    ASSERT_EQ(What(), (std::vector<std::string>{"dismissed:free_item"}));
    EXPECT_NEAR(m_outcomes[0].time - m_closedAt, 4.0f, 2 * kFrame);
    // A new preload request was made before the screens heard of the dismissal.
    EXPECT_EQ(m_requestsAtDismissal, m_requestsAtClose + 1);
    // Without a reward there is no "complete" event, although the dismissal itself was raised.
    EXPECT_EQ(RewardedEvents(), (std::vector<std::string>{"ad_rewarded_asked", "ad_rewarded_started"}));
}

TEST_F(AdManagerTest, VideoThatFailsToPlayIsReportedAsFailedButAFailedPreloadIsNot)
{
    StartAds();
    m_network->SetNextRewardedOutcome(RewardedOutcome::Fail);
    m_ads->ShowRewarded("free_item", "HAT_KID");
    Step(2.0f);
    ASSERT_EQ(What(), (std::vector<std::string>{"failed:free_item"}));

    // The preloads that follow find no fill and fail too: no screen waits for them.
    m_network->Settings().SetFill(AdFormat::RewardedVideo, false);
    // Gives the preloads time to fail. The list must not grow, since no request from a screen is
    // open any more.
    Step(6.0f);
    EXPECT_EQ(What(), (std::vector<std::string>{"failed:free_item"}));
}

TEST_F(AdManagerTest, PreloadAskedWhileTheRewardedVideoIsStillOnScreenMakesTheNextOneReady)
{
    // The reward arrives at the end of the countdown, the preload 0.5 s later, the close 1 s
    // after the countdown: the preload is asked while the video is on screen.
    Ads::AdNetworkSettings watched = toolkit_test::FastNetwork();
    // Counted from the start of the video: reward at 2 s, preload at 2.5 s, close at 3 s,
    // dismissal at 7 s. The 7.5 s step below takes in all of it.
    watched.rewardedSeconds = 2.0f;
    watched.autoCloseSeconds = 1.0f;
    StartAds(watched);
    m_ads->ShowRewarded("multiply_coins", "");
    Step(7.5f);
    ASSERT_EQ(What(), (std::vector<std::string>{"received:multiply_coins", "dismissed:multiply_coins"}));
    EXPECT_TRUE(m_ads->IsRewardedReady());

    // Asked without waiting: the video must be on screen on return, which works only if the
    // preload made during the first one succeeded.
    m_ads->ShowRewarded("extra_coins", "extracoins");
    EXPECT_TRUE(m_network->Showing().has_value());
    Step(7.5f);
    // The outcomes accumulate, so the first two entries are still those of the first video.
    EXPECT_EQ(What(), (std::vector<std::string>{"received:multiply_coins", "dismissed:multiply_coins",
                                                "received:extra_coins", "dismissed:extra_coins"}));
}

TEST_F(AdManagerTest, NoVideoWithinFiveSecondsOfGameTimeFailsAndTimeScaleZeroHoldsTheWait)
{
    Ads::AdNetworkSettings noFill = toolkit_test::FastNetwork();
    noFill.SetFill(AdFormat::RewardedVideo, false);
    // There is no waiting for a video here, as none can load without fill and the wait in StartAds
    // would fail.
    StartAds(noFill, false);
    Step(1.0f);

    m_ads->ShowRewarded("extra_coins", "extracoins");
    // 4.9 s and then 0.2 s more put the checks on either side of the 5 s limit.
    Step(4.9f);
    EXPECT_TRUE(m_outcomes.empty());
    Step(0.2f);
    EXPECT_EQ(What(), (std::vector<std::string>{"failed:extra_coins"}));
    // Only the request is reported.
    EXPECT_EQ(RewardedEvents(), (std::vector<std::string>{"ad_rewarded_asked"}));

    m_outcomes.clear();
    // At scale zero, frames still run but game time stands still, so the 20 s below use up none of
    // the 5 s limit.
    Time::SetTimeScale(0.0f);
    m_ads->ShowRewarded("lootbox", "GATE_2");
    Step(20.0f);
    EXPECT_TRUE(m_outcomes.empty());
    EXPECT_TRUE(m_ads->IsRewardedFlowRunning());
    // The full 5 s are still left: nothing has happened after 4.9 s of moving time, and the
    // failure comes within the next 0.2 s.
    Time::SetTimeScale(1.0f);
    Step(4.9f);
    EXPECT_TRUE(m_outcomes.empty());
    Step(0.2f);
    EXPECT_EQ(What(), (std::vector<std::string>{"failed:lootbox"}));
}

TEST_F(AdManagerTest, VideoNotLoadedYetIsShownAsSoonAsItLoads)
{
    Ads::AdNetworkSettings slow = toolkit_test::FastNetwork();
    // Shorter than the 5 s limit, so the request is answered by the video and not by the time-out.
    slow.loadLatency = 1.5f;
    StartAds(slow, false);
    ASSERT_FALSE(m_ads->IsRewardedReady());

    m_ads->ShowRewarded("next_level", "luggages");
    // The call returns with nothing on screen; the flow goes on waiting over the next frames.
    EXPECT_FALSE(m_network->Showing().has_value());
    ASSERT_TRUE(StepUntil([this] { return m_network->Showing().has_value(); }, 3.0f));
    EXPECT_EQ(m_ads->RewardedPlacement(), "next_level");
    Step(6.0f);

    EXPECT_EQ(What(), (std::vector<std::string>{"received:next_level", "dismissed:next_level"}));
    EXPECT_EQ(RewardedEvents(),
              (std::vector<std::string>{"ad_rewarded_asked", "ad_rewarded_started", "ad_rewarded_complete"}));
    // The second argument of ShowRewarded travels as "detail", here on the first event, the
    // request itself.
    EXPECT_EQ(Events("facebook").front().params.Find("detail")->Get<std::string>(), "luggages");
}

TEST_F(AdManagerTest, FirstInterstitialOfTheDayIsCountedOnceAndInterstitialsShowNothing)
{
    StartAds();
    // A date that cannot be today, so the next interstitial counts as the first of its day.
    SaveManager::SetInterstitialDate("01/01/2000");
    m_ads->ShowInterstitial("ingame");
    EXPECT_FALSE(m_ads->IsInterstitialReady());
    Step(1.0f);
    EXPECT_FALSE(m_network->Showing().has_value());

    // As if another caller had shown one through the toolkit.
    m_toolkit->Advertising()->OnAdSuccess.Raise(AdvertisingType::Interstitial);
    // The second success falls on the date just saved, so it adds only the plain "started" event.
    // The day and tuto events appear once for the pair.
    m_toolkit->Advertising()->OnAdSuccess.Raise(AdvertisingType::Interstitial);

    EXPECT_EQ(EventNames("facebook", "ad_interstitial_"),
              (std::vector<std::string>{"ad_interstitial_started_day", "ad_interstitial_started_tuto",
                                        "ad_interstitial_started", "ad_interstitial_started"}));
    EXPECT_NE(SaveManager::GetInterstitialDate(), "01/01/2000");
    EXPECT_EQ(SaveManager::GetInterstitialDate().size(), 10u); // MM/dd/yyyy
    const RecordedEvent day = Events("facebook").front();
    EXPECT_EQ(day.params.Keys(), (std::vector<std::string>{"time"}));
    EXPECT_TRUE(day.params.Find("time")->Is<int>());
}
} // namespace

// Only exactly 1 takes the singular; zero takes the plural.
TEST(AdManagerOffer, CoinsAreCountedWithTheRightPlural)
{
    EXPECT_EQ(AdManager::CoinsText(1), "1 coin");
    EXPECT_EQ(AdManager::CoinsText(100), "100 coins");
    EXPECT_EQ(AdManager::CoinsText(0), "0 coins");
}
