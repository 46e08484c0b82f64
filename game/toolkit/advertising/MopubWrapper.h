#pragma once
// The advertising wrapper over the ad-mediation SDK (sdk/ads/AdMediation.h).
//
// It initialises the SDK with the configured Android ad units, loads and shows banners,
// interstitials and rewarded videos, keeps its own record of the ad units that are loaded
// or loading (each unit at most once per list), maps the SDK's answers onto the wrapper
// events, reports ad requests and impressions to the analytics module, and passes the
// advertising consent on as the SDK's partner consent.
//
// Until the SDK has answered its initialisation every operation does nothing (and the
// queries answer false). With no ad unit configured at all the wrapper reports ready at once
// and stays inert, so the toolkit's start-up goes on.
//
// A show request for an ad that is not loaded requests it and shows it when it loads;
// a preload request in between turns that pending show into a plain preload. The pending
// show belongs to its own format and is carried out once.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/toolkit/QuorvelAdConfig.h"
#include "game/toolkit/advertising/AdvertisingWrapper.h"

namespace Ads {
class AdMediation;
struct ImpressionData;
} // namespace Ads

namespace QuorvelGames::Wrappers::Advertising {
// What tells one ad format from another: its ad unit in the configuration, the warning when
// that unit is missing, and the SDK calls that request, show and release its ads.
struct AdUnitFormat;

class MopubWrapper : public AdvertisingWrapper {
public:
    static constexpr int kBannerWidth = 320;
    static constexpr int kBannerHeight = 50;

    MopubWrapper();
    ~MopubWrapper() override;

    void Init() override;
    void GrantCMPConsent() override;
    void RevokeCMPConsent() override;

    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner(BannerPosition position) override;
    void ShowRewarded(const std::string& placement, const std::string& detail) override;
    void PreloadInterstitial() override;
    void PreloadRewarded() override;
    void HideAds(bool hideBanner) override;
    void HideBanner() override;
    bool IsInterstitialReady() override;
    bool IsRewardedReady() override;
    bool IsInterstitialLoading() override;
    bool IsRewardedLoading() override;

    std::string GetBannerAdUnit() const;
    std::string GetInterstitialAdUnit() const;
    std::string GetRewardedAdUnit() const;
    std::string GetFirstAdUnit() const;
    AdvertisingType AdUnitToType(const std::string& adUnit) const;

    bool IsAdLoaded(const std::string& adUnit) const;
    bool IsAdLoading(const std::string& adUnit) const;

    // Read-only views for tests and the driver.
    const std::string& Placement() const { return m_placement; }
    const std::string& Detail() const { return m_detail; }
    bool IsRewarded() const { return m_rewarded; }
    Ads::AdMediation* Sdk() const { return m_sdkWatch.expired() ? nullptr : m_sdk; }

    // Watch time after which a rewarded video closed without the SDK's reward still counts
    // as rewarded; the largest float (the default) turns this fallback off.
    void SetConsideredWatchedTime(float seconds) { m_consideredWatchedTime = seconds; }

private:
    // Initialised, and the SDK still exists.
    bool Ready() const { return m_isInitialized && !m_sdkWatch.expired(); }
    std::string AdUnitOf(const AdUnitFormat& format) const;
    void AddLoadedAd(const std::string& adUnit);
    void RemoveLoadedAd(const std::string& adUnit);
    void AddLoadingAd(const std::string& adUnit);
    void RemoveLoadingAd(const std::string& adUnit);
    void Forget(const std::string& adUnit);
    void Request(const AdUnitFormat& format, const std::string& adUnit);
    void Preload(const AdUnitFormat& format);
    void Show(const AdUnitFormat& format);
    void Clear(const AdUnitFormat& format);
    void OnLoaded(const AdUnitFormat& format, const std::string& adUnit);
    void CheckRewardedWatchTime();
    void TrackAdRequest(AdvertisingType type, const std::string& adUnit) const;

    // SDK answers
    void SubscribeToSdk();
    void Unsubscribe();
    void OnSdkInitialized(const std::string& adUnit);
    void OnInterstitialDismissed(const std::string& adUnit);
    void OnRewardedVideoShown(const std::string& adUnit);
    void OnRewardedVideoReceivedReward(const std::string& adUnit, const std::string& label, float amount);
    void OnRewardedVideoClosed(const std::string& adUnit);
    void OnSdkAdExpired(const std::string& adUnit);
    void OnSdkAdClicked(const std::string& adUnit);
    void OnSdkAdFailed(const std::string& adUnit, const std::string& error);
    void OnImpressionTracked(const std::string& adUnit, const Ads::ImpressionData& impression);

    std::optional<QuorvelAdConfig> m_config;
    std::vector<std::string> m_loadedAds;
    std::vector<std::string> m_loadingAds;
    // The format whose show waits for its ad to load, if any.
    const AdUnitFormat* m_pendingShow = nullptr;
    float m_rewardedShowTime = 0.0f;
    float m_consideredWatchedTime = std::numeric_limits<float>::max();
    bool m_rewarded = false;
    std::string m_placement;
    std::string m_detail;

    Ads::AdMediation* m_sdk = nullptr;
    std::weak_ptr<void> m_sdkWatch;
    // Unsubscribes from one SDK event; run only while the SDK exists.
    std::vector<std::function<void()>> m_disconnect;
};
} // namespace QuorvelGames::Wrappers::Advertising
