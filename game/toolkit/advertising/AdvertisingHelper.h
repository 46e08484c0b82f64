#pragma once
// The advertising module: fans the game's ad requests out to its wrappers (in list order),
// merges their answers, refuses interstitials inside the capping window, keeps the banner
// backdrop, and relays the wrappers' ad events with the ad type only.
//
// Capping: an interstitial is allowed when m_interstitialCappingTime <= unscaled time -
// m_lastInterstitialDisplayTime. The window restarts whenever a wrapper reports that an
// interstitial or a rewarded video was dismissed, so it is counted from the close of the
// last full-screen ad and ignores the game's time scale. The first interstitial after
// start-up is always allowed; rewarded videos are never capped.
//
// Wrappers start strictly one after another, each once the previous one reported ready;
// OnInitSuccess follows the last one (at once without wrappers).
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/BannerPosition.h"
#include "game/toolkit/WrapperIds.h"
#include "game/toolkit/advertising/AdvertisingWrapper.h"
#include "game/toolkit/advertising/BannerBackdrop.h"

namespace QuorvelGames {
class AdvertisingHelper : public AbstractHelper {
public:
    explicit AdvertisingHelper(const std::vector<Wrappers::AdvertisingWrapperId>& ids);
    // For tests and tools: a module over ready-made wrappers.
    explicit AdvertisingHelper(std::vector<std::unique_ptr<Wrappers::Advertising::AdvertisingWrapper>> wrappers);
    ~AdvertisingHelper() override;

    Events::OnAdvertisingEvent OnAdClicked;
    Events::OnAdvertisingEvent OnAdPreloaded;
    Events::OnAdvertisingEvent OnAdRewardReceived;
    Events::OnAdvertisingEvent OnAdDismissed;
    Events::OnAdvertisingEvent OnAdFailed;
    Events::OnAdvertisingEvent OnAdSuccess;
    Events::OnAdvertisingEvent OnAdBlockedByCappingTime;

    using AbstractHelper::Init;
    void Init(CMP::AbstractCMPManager* cmp, float cappingTime);

    bool GetUserConsent() override;
    void GrantConsent() override;
    void RevokeConsent() override;

    virtual void ShowInterstitial(const std::string& placement);
    virtual void ShowBanner(BannerPosition position);
    virtual void ShowRewarded(const std::string& placement, const std::string& detail);

    bool IsDisplayAllowedByCapping() const;
    void HideBanner();
    void PreloadInterstitial();
    void PreloadRewarded();
    void HideAds();
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    bool IsInterstitialLoading() const;
    bool IsRewardedLoading() const;
    void SetCappingTime(float seconds) { m_interstitialCappingTime = seconds; }
    // Restarts the capping window now.
    void SetCappingTime();
    float InterstitialCappingTime() const { return m_interstitialCappingTime; }
    float LastInterstitialDisplayTime() const { return m_lastInterstitialDisplayTime; }

    const std::vector<std::unique_ptr<Wrappers::Advertising::AdvertisingWrapper>>& WrapperList() const
    {
        return m_wrappers;
    }
    const BannerBackdrop& Backdrop() const { return m_backdrop; }

private:
    void InitNextWrapper();
    void OnWrapperReady(Wrappers::AbstractWrapper* wrapper);
    void RelayAdClicked(Wrappers::AbstractWrapper* wrapper, AdvertisingType type);
    void RelayAdSuccess(Wrappers::AbstractWrapper* wrapper, AdvertisingType type);
    void RelayAdFailed(Wrappers::AbstractWrapper* wrapper, AdvertisingType type);
    void RelayAdRewardReceived(Wrappers::AbstractWrapper* wrapper, AdvertisingType type);
    void RelayAdDismissed(Wrappers::AbstractWrapper* wrapper, AdvertisingType type);
    void RelayAdPreloaded(Wrappers::AbstractWrapper* wrapper, AdvertisingType type);

    std::vector<std::unique_ptr<Wrappers::Advertising::AdvertisingWrapper>> m_wrappers;
    std::size_t m_wrappersCount = 0;
    float m_interstitialCappingTime = 30.0f;
    float m_lastInterstitialDisplayTime = std::numeric_limits<float>::lowest();
    BannerBackdrop m_backdrop;
};
} // namespace QuorvelGames
