#pragma once
// Base of the advertising wrappers, one per ad SDK. The module relays the six events below
// to the game with the wrapper left out. In the base every operation does nothing and the
// four queries answer false.
#include <string>

#include "game/toolkit/AbstractWrapper.h"
#include "game/toolkit/BannerPosition.h"

namespace QuorvelGames::Wrappers::Advertising {
class AdvertisingWrapper : public AbstractWrapper {
public:
    Events::OnWrapperAdvertisingEvent OnAdClicked;
    Events::OnWrapperAdvertisingEvent OnAdRewardReceived;
    Events::OnWrapperAdvertisingEvent OnAdDismissed;
    Events::OnWrapperAdvertisingEvent OnAdPreloaded;
    Events::OnWrapperAdvertisingEvent OnAdSuccess;
    Events::OnWrapperAdvertisingEvent OnAdFailed;

    virtual void ShowInterstitial(const std::string& /*placement*/) {}
    virtual void ShowBanner(BannerPosition /*position*/) {}
    virtual void ShowRewarded(const std::string& /*placement*/, const std::string& /*detail*/) {}
    virtual void PreloadInterstitial() {}
    virtual void PreloadRewarded() {}
    virtual void PreloadRichMediaRewarded() {}
    virtual void HideAds(bool /*hideBanner*/) {}
    virtual void HideBanner() {}
    virtual bool IsInterstitialReady() { return false; }
    virtual bool IsRewardedReady() { return false; }
    virtual bool IsInterstitialLoading() { return false; }
    virtual bool IsRewardedLoading() { return false; }

    void NotifyAdClicked(AdvertisingType type) { OnAdClicked.Raise(this, type); }
    void NotifyRewardReceived(AdvertisingType type) { OnAdRewardReceived.Raise(this, type); }
    void NotifyAdDismissed(AdvertisingType type) { OnAdDismissed.Raise(this, type); }
    void NotifyPreloaded(AdvertisingType type) { OnAdPreloaded.Raise(this, type); }
    void NotifySuccess(AdvertisingType type) { OnAdSuccess.Raise(this, type); }
    void NotifyFailed(AdvertisingType type) { OnAdFailed.Raise(this, type); }
    // The toolkit advertising module's stored consent; false without a toolkit.
    bool HasConsent() const;
};
} // namespace QuorvelGames::Wrappers::Advertising
