/*
 * Turns button presses into toolkit calls and logs the advertising events that come back. Once the
 * toolkit is ready, OnInitComplete registers a handler for each of the seven events in AdHandlers,
 * and from then on outcomes appear in the log as they arrive. Helpers are looked up on each press,
 * so a press without a toolkit makes no call.
 */
#include "game/toolkit/sample/QuorvelSampleUI.h"

#include "engine/core/EnumNames.h"
#include "game/toolkit/AbstractCMPManager.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"
#include "game/toolkit/analytics/AnalyticsHelper.h"

namespace QuorvelGames::Sample {
void QuorvelSampleUI::OnInitComplete()
{
    // Handler casts each method to a pointer to member of the base class. That works because the
    // events are subscribed with this same object, which really is a QuorvelSampleUI. An event
    // left out of this list would not be followed.
    FollowToolkit({.success = Handler(&QuorvelSampleUI::OnAdvertisingSuccess),
                   .failed = Handler(&QuorvelSampleUI::OnAdvertisingFailed),
                   .clicked = Handler(&QuorvelSampleUI::OnAdvertisingClicked),
                   .dismissed = Handler(&QuorvelSampleUI::OnAdvertisingDismissed),
                   .reward = Handler(&QuorvelSampleUI::OnAdvertisingReward),
                   .preloaded = Handler(&QuorvelSampleUI::OnAdvertisingPreloaded),
                   .blocked = Handler(&QuorvelSampleUI::OnAdvertisingBlocked)});
}

void QuorvelSampleUI::OnAdvertisingSuccess(AdvertisingType type)
{
    LogMessage("Advertising Success : " + EnumName(type));
}
void QuorvelSampleUI::OnAdvertisingFailed(AdvertisingType type)
{
    LogMessage("Advertising Failed : " + EnumName(type));
}
void QuorvelSampleUI::OnAdvertisingClicked(AdvertisingType type)
{
    LogMessage("Advertising Clicked : " + EnumName(type));
}
void QuorvelSampleUI::OnAdvertisingDismissed(AdvertisingType type)
{
    LogMessage("Advertising Dismissed : " + EnumName(type));
}
void QuorvelSampleUI::OnAdvertisingReward(AdvertisingType type)
{
    LogMessage("Advertising Reward Received: " + EnumName(type));
}
void QuorvelSampleUI::OnAdvertisingPreloaded(AdvertisingType type)
{
    LogMessage("Advertising Preloaded : " + EnumName(type));
}
void QuorvelSampleUI::OnAdvertisingBlocked(AdvertisingType type)
{
    LogMessage("Advertising blocked by capping time  : " + EnumName(type));
}

void QuorvelSampleUI::OnShowBannerButtonClick()
{
    // Logged before the call, as in the preload and show buttons below, so the press stands ahead
    // of any event it causes and is recorded even without a helper.
    LogMessage("Show Banner");
    if (AdvertisingHelper* ads = Advertising())
        ads->ShowBanner(BannerPosition::BottomCenter);
}

void QuorvelSampleUI::OnPreloadInterstitialButtonClick()
{
    LogMessage("Preload Interstitial");
    if (AdvertisingHelper* ads = Advertising())
        ads->PreloadInterstitial();
}

void QuorvelSampleUI::OnShowInterstitialButtonClick()
{
    LogMessage("Show Interstitial");
    // Asks for the show without checking that an ad is loaded; the status button reports whether
    // one is ready.
    if (AdvertisingHelper* ads = Advertising())
        ads->ShowInterstitial("");
}

void QuorvelSampleUI::OnPreloadRewardedButtonClick()
{
    LogMessage("Preload Rewarded");
    if (AdvertisingHelper* ads = Advertising())
        ads->PreloadRewarded();
}

void QuorvelSampleUI::OnShowRewardedButtonClick()
{
    LogMessage("Show Rewarded");
    if (AdvertisingHelper* ads = Advertising())
        ads->ShowRewarded("", "");
}

void QuorvelSampleUI::OnHideButtonClick()
{
    // This press adds no log line of its own, and neither do the two below.
    if (AdvertisingHelper* ads = Advertising())
        ads->HideAds();
}

void QuorvelSampleUI::OnClearConsentClick()
{
    QuorvelToolkit* toolkit = Toolkit();
    // The manager is reached in two steps, and a null at either one makes the press do nothing.
    if (CMP::AbstractCMPManager* cmp = toolkit ? toolkit->ConsentManager() : nullptr)
        cmp->CleanConsentUser();
}

void QuorvelSampleUI::OnTrackEventClick()
{
    if (AnalyticsHelper* analytics = Analytics())
        analytics->TrackEvent(kTestEventToken, nullptr);
}
} // namespace QuorvelGames::Sample
