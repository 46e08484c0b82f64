#pragma once
// The local ad network behind AdMediation: fill per format, load latency, countdowns,
// rewarded-video outcomes, expiry, clicks and impression data, all timed on unscaled (real)
// time and delivered from the scene's frame loop.
//
// Contents:
//   settings     Settings() (see AdNetworkSettings), SetNextRewardedOutcome (one video)
//   SDK          the AdMediation operations
//   on screen    Showing() (the full-screen ad: format, unit, since when, countdown, can
//                close), VisibleBanner(); Close() and Click() for the player's taps
//   inspection   Stage() of an ad unit, Requests() counts, PartnerConsent()
//
// A full-screen ad stays on screen until it is closed: by Close() (a click on its close
// button once the countdown is over; forced by the driver), or by itself autoCloseSeconds
// after the countdown. What a rewarded video does is the next-video outcome when one is
// set (it applies to that video only), else the settings' rewardedOutcome.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdNetworkSettings.h"

namespace Ads {
class SimulatedAdNetwork : public AdMediation {
public:
    // Settings from the data dir (AdNetworkSettings::LoadFrom).
    SimulatedAdNetwork();
    explicit SimulatedAdNetwork(AdNetworkSettings settings);

    AdNetworkSettings& Settings() { return m_settings; }
    const AdNetworkSettings& Settings() const { return m_settings; }
    void SetNextRewardedOutcome(std::optional<RewardedOutcome> outcome) { m_nextOutcome = outcome; }
    std::optional<RewardedOutcome> NextRewardedOutcome() const { return m_nextOutcome; }

    // --- AdMediation ------------------------------------------------------------------
    bool IsSdkInitialized() const override { return m_initialized; }
    void InitializeSdk(const SdkConfiguration& configuration) override;
    void LoadPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
    void RequestBanner(const std::string& adUnit, AdPosition position, AdSize maxSize) override;
    void ShowBanner(const std::string& adUnit, bool show) override;
    void DestroyBanner(const std::string& adUnit) override;
    void RequestInterstitialAd(const std::string& adUnit, const std::string& keywords,
                               const std::string& userDataKeywords) override;
    void ShowInterstitialAd(const std::string& adUnit) override;
    void DestroyInterstitialAd(const std::string& adUnit) override;
    void RequestRewardedVideo(const RewardedVideoRequest& request) override;
    void ShowRewardedVideo(const std::string& adUnit, const std::string& customData) override;
    void GrantConsent() override;
    void RevokeConsent() override;
    std::optional<bool> IsGdprApplicable() const override;

    void PreUpdate() override;

    // --- on screen --------------------------------------------------------------------
    struct FullscreenAd {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnit;
        float shownAt = 0.0f;   // unscaled time
        float countdown = 0.0f; // seconds before it can be closed
        bool canClose = false;
        RewardedOutcome outcome = RewardedOutcome::Reward;
        bool rewarded = false;  // its reward has been granted
        bool announced = false; // its "shown" answer has been delivered
        std::uint64_t serial = 0;
    };
    const std::optional<FullscreenAd>& Showing() const { return m_showing; }
    // Seconds left on the countdown of the ad on screen (0 when it can be closed or none).
    float SecondsUntilClosable() const;

    struct BannerView {
        std::string adUnit;
        AdPosition position = AdPosition::BottomCenter;
        AdSize size;
    };
    std::optional<BannerView> VisibleBanner() const;

    // The close button of the full-screen ad. False when nothing is on screen, or when its
    // countdown still runs and `force` is not set.
    bool Close(bool force = false);
    // A tap on the ad on screen: the full-screen one, else the visible banner. False when
    // there is none.
    bool Click();
    // Expires the loaded, unshown ads of a format now; answers how many.
    int Expire(AdFormat format);

    // --- inspection -------------------------------------------------------------------
    enum class UnitStage { None, Loading, Loaded, Showing };
    UnitStage Stage(const std::string& adUnit) const;
    // Loaded (ready to show) ad units of a format.
    std::vector<std::string> LoadedUnits(AdFormat format) const;
    int Requests(AdFormat format) const { return m_requests[static_cast<std::size_t>(format)]; }
    std::optional<bool> PartnerConsent() const { return m_partnerConsent; }
    const std::vector<std::string>& PluginUnits() const { return m_pluginUnits; }
    std::size_t PendingDeliveries() const { return m_queue.size(); }

private:
    struct UnitState {
        AdFormat format = AdFormat::Banner;
        UnitStage stage = UnitStage::None;
        float loadedAt = 0.0f;
        std::uint64_t generation = 0;
        bool bannerVisible = false;
        AdPosition position = AdPosition::BottomCenter;
        AdSize size;
    };
    struct Delivery {
        double due;
        std::uint64_t seq;
        std::function<void()> action;
    };

    void Schedule(float delay, std::function<void()> action);
    void Request(AdFormat format, const std::string& adUnit);
    void ShowFullscreen(AdFormat format, const std::string& adUnit);
    void RaiseFailure(AdFormat format, const std::string& adUnit, const std::string& error);
    void RaiseLoaded(AdFormat format, const std::string& adUnit);
    void CloseNow();
    void GrantReward(const std::string& adUnit);
    void CheckCountdown();
    void CheckExpiry();
    ImpressionData Impression(AdFormat format, const std::string& adUnit);
    void Trace(const std::string& text) const;

    AdNetworkSettings m_settings;
    std::optional<RewardedOutcome> m_nextOutcome;
    bool m_initialized = false;
    bool m_initializing = false;
    SdkLogLevel m_logLevel = SdkLogLevel::None;
    std::vector<std::string> m_pluginUnits;
    std::map<std::string, UnitState> m_units;
    std::optional<FullscreenAd> m_showing;
    std::uint64_t m_showSerial = 0;
    std::uint64_t m_generations = 0;
    std::optional<bool> m_partnerConsent;
    std::vector<Delivery> m_queue;
    std::uint64_t m_nextSeq = 0;
    std::uint64_t m_impressions = 0;
    std::array<int, 3> m_requests{0, 0, 0};
    // Units asked for again while their ad is on screen: each is requested when it closes,
    // so such a request gets its answer like any other.
    std::vector<std::string> m_requestsWhileShowing;
};
} // namespace Ads
