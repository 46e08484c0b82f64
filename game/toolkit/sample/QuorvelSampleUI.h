#pragma once
// The toolkit's main test screen: connect, banner, interstitial and rewarded preloads and
// shows, hide, consent (ask, clear), one attribution event and a status check, with every
// advertising event in the on-screen log ("Advertising Success : Interstitial", ...).
#include "game/toolkit/AdvertisingType.h"
#include "game/toolkit/sample/QuorvelSampleScreen.h"

namespace QuorvelGames::Sample {
class QuorvelSampleUI : public QuorvelSampleScreen {
public:
    // The attribution event token of the test app's account.
    static constexpr const char* kTestEventToken = "q7s2mp";

    void OnInitComplete() override;

    void OnShowBannerButtonClick();
    void OnPreloadInterstitialButtonClick();
    void OnShowInterstitialButtonClick();
    void OnPreloadRewardedButtonClick();
    void OnShowRewardedButtonClick();
    void OnHideButtonClick();
    void OnClearConsentClick();
    void OnTrackEventClick();

private:
    void OnAdvertisingSuccess(AdvertisingType type);
    void OnAdvertisingFailed(AdvertisingType type);
    void OnAdvertisingClicked(AdvertisingType type);
    void OnAdvertisingDismissed(AdvertisingType type);
    void OnAdvertisingReward(AdvertisingType type);
    void OnAdvertisingPreloaded(AdvertisingType type);
    void OnAdvertisingBlocked(AdvertisingType type);
};
} // namespace QuorvelGames::Sample
