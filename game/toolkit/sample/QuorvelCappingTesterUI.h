#pragma once
// The capping tester: an interstitial loop that exercises the capping time. Started, it
// preloads an interstitial and shows it once loaded; a refusal by capping, or a failure,
// tries again one second later ("NextInterstitial"), a dismissal at once. With a capping
// time of 30 s it shows one interstitial, is refused about once a second until 30 s have
// passed since that one was closed, then shows the next. The newest log line is on top.
#include "game/toolkit/AdvertisingType.h"
#include "game/toolkit/sample/QuorvelSampleScreen.h"

namespace QuorvelGames::Sample {
class QuorvelCappingTesterUI : public QuorvelSampleScreen {
public:
    QuorvelCappingTesterUI();

    bool m_cappingLoop = false;

    void OnInitComplete() override;
    void OnStartInterstitiaLoop();
    void OnStopInterstitialLoop();
    void NextInterstitial();

    void OnAdvertisingPreloaded(AdvertisingType type);
    void OnAdvertisingSuccess(AdvertisingType type);
    void OnAdvertisingFailed(AdvertisingType type);
    void OnAdDismissed(AdvertisingType type);
    void OnAdBlockedByCappingTime(AdvertisingType type);

private:
    bool LogAtTop() const override { return true; }
};
} // namespace QuorvelGames::Sample
