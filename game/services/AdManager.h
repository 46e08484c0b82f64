#pragma once
// The game's single entry point to advertising: starts the publisher toolkit, asks for
// consent once it is ready, keeps a rewarded video preloaded, runs the rewarded-video flow
// for the screens that offer a reward and reports its outcome by placement, and logs every
// ad step to analytics. Interstitials and banners are inert: nothing is ever shown.
//
// Rewarded flow (ShowRewarded): logs "asked", stops a running flow, preloads and waits up
// to m_loadingTimeout seconds of game time (time scale 0 holds the wait) for a video to be
// ready; a video ready at once is shown in the same frame. Then either the video is shown
// or OnRewardFailed(placement) is raised. A shown video that fails to play raises
// OnRewardFailed(placement) too.
//
// Outcome, per video:
//   reward before the close   OnRewardReceived at once, OnRewardDismissed 4 s after the close
//   reward within 4 s after   OnRewardReceived only (the reward cancels the pending dismissal)
//   close without reward      a new preload, then OnRewardDismissed, 4 s after the close
//   the video fails to play   OnRewardFailed at once (as when none is ready in time)
// Every reward event carries the placement of the current video; the placement and detail
// stay until the next ShowRewarded, so late events are reported under their video.
//
// Delayed calls go by name on this component: "AskForConsent", "NotifyRewardedDismissed",
// "FillPreloads", "ShowBanner". Deactivating the object stops them and the flow.
//
// Rewarded placements: "next_level" (detail: level type), "multiply_coins", "extra_coins"
// ("extracoins"), "vip_contract", "lootbox" (customization id), "free_item" (customization
// id), "passenger_vip" (product id).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonMB.h"
#include "game/toolkit/AdvertisingType.h"

namespace QuorvelGames {
class QuorvelToolkit;
class AdvertisingHelper;
} // namespace QuorvelGames

class AdManager : public SingletonMB<AdManager> {
public:
    AdManager();
    ~AdManager() override;

    // Raised when the first consent request has finished.
    Event<> OnInitComplete;
    // (placement) The player earned the reward of the current rewarded video.
    Event<const std::string&> OnRewardReceived;
    // (placement) No rewarded video could be shown within the loading time-out, or the one
    // shown failed to play.
    Event<const std::string&> OnRewardFailed;
    // (placement) The rewarded video was closed without a reward.
    Event<const std::string&> OnRewardDismissed;

    // --- set on the scene object ------------------------------------------------------------
    bool m_enableAds = true;
    bool m_autoDisplayBanner = false;
    float m_loadingTimeout = 5.0f;
    std::string m_interstitialPlacement;

    // --- engine hooks -----------------------------------------------------------------------
    void Start() override;
    void OnDestroy() override;

    // --- rewarded videos --------------------------------------------------------------------
    void ShowRewarded(const std::string& placement, const std::string& detail);
    bool IsRewardedReady() const;
    // Stops a running rewarded flow (ads enabled only).
    void CancelAds();
    // Asks the advertising module to preload a rewarded video (ads enabled only).
    void FillPreloads();
    void NotifyRewardedDismissed();

    // --- interstitials and banners (inert) ---------------------------------------------------
    void ShowInterstitial(const std::string& placement);
    bool IsInterstitialReady() const { return false; }
    void ShowBanner();
    void HideBanner();
    void SetInterstitialCappingTime(float seconds);

    void AskForConsent();

    // --- read access --------------------------------------------------------------------------
    const std::string& RewardedPlacement() const { return m_rewardedPlacement; }
    const std::string& RewardedDetail() const { return m_rewardedDetail; }
    // What the current rewarded video gives the player, as the ad shows it ("100 coins",
    // "1 coin", "a skip of the level", ...); empty when no video was asked for.
    std::string RewardOffer() const;
    // "N coin" or "N coins".
    static std::string CoinsText(int coins);
    bool IsRewardedFlowRunning() const;
    // True once the toolkit reported it is ready (the "ready" states).
    bool IsToolkitReady() const { return m_toolkitReady; }

    static constexpr const char* kRewardedRoutine = "RewardedRoutine";

private:
    void OnInitReceived();
    void OnCMPRequestComplete();
    void OnAdDismissed(QuorvelGames::AdvertisingType type);
    void OnAdRewardReceived(QuorvelGames::AdvertisingType type);
    void OnAdSuccess(QuorvelGames::AdvertisingType type);
    void OnAdFailed(QuorvelGames::AdvertisingType type);
    void OnCappingBlock(QuorvelGames::AdvertisingType type);
    void SubscribeAdvertising(bool subscribe);
    Routine RewardedRoutine();
    QuorvelGames::AdvertisingHelper* Advertising() const;

    Ref<QuorvelGames::QuorvelToolkit> m_toolkit;
    std::string m_rewardedPlacement;
    std::string m_rewardedDetail;
    bool m_shouldDisplayBanner = false;
    bool m_toolkitReady = false;
    // A rewarded video was handed to the advertising module to show and has neither paid,
    // closed nor failed yet.
    bool m_rewardedOnScreen = false;
    RoutineId m_flowRoutine = 0;
    QuorvelGames::AdvertisingHelper* m_subscribedAdvertising = nullptr;
};
