#pragma once
// The ad-mediation SDK as the advertising wrapper sees it: initialise with one ad unit,
// load plugins per format, banners, interstitials and rewarded videos by ad unit, partner
// consent and whether the GDPR applies.
//
// Answers come back as the events below, always on the main thread and from the frame
// loop (the SDK is a scene system and delivers in its PreUpdate), never inside the call
// that asked. Every event carries the ad unit it is about.
//
// AdMediation::Current() is the current scene's SDK: a system of that type already added
// to the scene (a test or a front end may add its own), otherwise a SimulatedAdNetwork
// added on first use.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/SceneSystem.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/ImpressionData.h"

namespace Ads {
struct SdkConfiguration {
    std::string adUnitId; // any one of the app's ad units
    SdkLogLevel logLevel = SdkLogLevel::None;
};

struct RewardedVideoRequest {
    static constexpr double kNoLocation = 99999.0;
    std::string adUnitId;
    std::string mediationSettings;
    std::string keywords;
    std::string userDataKeywords;
    double latitude = kNoLocation;
    double longitude = kNoLocation;
    std::string customerId;
};

class AdMediation : public SceneSystem {
public:
    using Unit = const std::string&;

    // --- answers ----------------------------------------------------------------------
    Event<Unit> OnSdkInitialized;
    Event<Unit> OnBannerLoaded;
    Event<Unit, const std::string& /*error*/> OnBannerFailed;
    Event<Unit> OnInterstitialLoaded;
    Event<Unit, const std::string& /*error*/> OnInterstitialFailed;
    Event<Unit> OnInterstitialShown;
    Event<Unit> OnInterstitialDismissed;
    Event<Unit> OnInterstitialExpired;
    Event<Unit> OnRewardedVideoLoaded;
    Event<Unit, const std::string& /*error*/> OnRewardedVideoFailed;
    Event<Unit, const std::string& /*error*/> OnRewardedVideoFailedToPlay;
    Event<Unit> OnRewardedVideoShown;
    Event<Unit, const std::string& /*label*/, float /*amount*/> OnRewardedVideoReceivedReward;
    Event<Unit> OnRewardedVideoClosed;
    Event<Unit> OnRewardedVideoExpired;
    Event<Unit> OnRewardedVideoLeavingApplication;
    Event<Unit> OnAdClicked;
    Event<Unit, const ImpressionData&> OnImpressionTracked;

    // --- operations -------------------------------------------------------------------
    virtual bool IsSdkInitialized() const = 0;
    virtual void InitializeSdk(const SdkConfiguration& configuration) = 0;
    virtual void LoadPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;

    virtual void RequestBanner(const std::string& adUnit, AdPosition position, AdSize maxSize) = 0;
    virtual void ShowBanner(const std::string& adUnit, bool show) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;

    virtual void RequestInterstitialAd(const std::string& adUnit, const std::string& keywords,
                                       const std::string& userDataKeywords) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnit) = 0;
    virtual void DestroyInterstitialAd(const std::string& adUnit) = 0;

    virtual void RequestRewardedVideo(const RewardedVideoRequest& request) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnit, const std::string& customData) = 0;

    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;
    // Yes, no, or none while the SDK does not know yet (before its initialisation).
    virtual std::optional<bool> IsGdprApplicable() const = 0;

    static AdMediation* Current();

    // Expires with the SDK, so a wrapper that outlives its scene never calls a dead one.
    std::weak_ptr<void> LifeWatch() const { return m_life.Watch(); }

private:
    Lifetime m_life;
};
} // namespace Ads
