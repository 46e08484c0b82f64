/*
 * Runs an interstitial loop driven by advertising events: a finished preload leads to a show, and
 * a dismissal, failure or capping refusal leads to the next preload. The callbacks read
 * m_cappingLoop, so clearing it breaks the chain at the next event and does not cancel a request
 * already under way.
 */
#include "game/toolkit/sample/QuorvelCappingTesterUI.h"

#include "engine/core/EnumNames.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"

namespace QuorvelGames::Sample {
QuorvelCappingTesterUI::QuorvelCappingTesterUI()
{
    // Invoke finds the method by this string, so it must match the name used in the two delayed
    // retries.
    RegisterInvocable("NextInterstitial", [this] { NextInterstitial(); });
}

void QuorvelCappingTesterUI::OnInitComplete()
{
    FollowToolkit({.success = Handler(&QuorvelCappingTesterUI::OnAdvertisingSuccess),
                   .failed = Handler(&QuorvelCappingTesterUI::OnAdvertisingFailed),
                   .dismissed = Handler(&QuorvelCappingTesterUI::OnAdDismissed),
                   .preloaded = Handler(&QuorvelCappingTesterUI::OnAdvertisingPreloaded),
                   .blocked = Handler(&QuorvelCappingTesterUI::OnAdBlockedByCappingTime)});
}

void QuorvelCappingTesterUI::OnStartInterstitiaLoop()
{
    // Set before the preload, because OnAdvertisingPreloaded shows nothing while the flag is
    // false.
    m_cappingLoop = true;
    NextInterstitial();
}

void QuorvelCappingTesterUI::OnStopInterstitialLoop() { m_cappingLoop = false; }

void QuorvelCappingTesterUI::NextInterstitial()
{
    if (AdvertisingHelper* ads = Advertising())
        ads->PreloadInterstitial();
}

void QuorvelCappingTesterUI::OnAdvertisingPreloaded(AdvertisingType /*type*/)
{
    if (!m_cappingLoop)
        return;
    if (AdvertisingHelper* ads = Advertising())
        ads->ShowInterstitial("");
}

void QuorvelCappingTesterUI::OnAdvertisingSuccess(AdvertisingType /*type*/) {}

void QuorvelCappingTesterUI::OnAdvertisingFailed(AdvertisingType type)
{
    LogMessage("Advertising Failed : " + EnumName(type));
    // Failures of other formats are logged but do not drive the loop. The delay keeps a failing
    // load from being requested again at once.
    if (m_cappingLoop && type == AdvertisingType::Interstitial)
        Invoke("NextInterstitial", 1.0f);
}

void QuorvelCappingTesterUI::OnAdDismissed(AdvertisingType type)
{
    LogMessage("Advertising Dismissed : " + EnumName(type));
    if (m_cappingLoop && type == AdvertisingType::Interstitial)
        NextInterstitial();
}

void QuorvelCappingTesterUI::OnAdBlockedByCappingTime(AdvertisingType type)
{
    LogMessage("blocked by capping");
    if (type == AdvertisingType::Interstitial && m_cappingLoop)
        Invoke("NextInterstitial", 1.0f);
}
} // namespace QuorvelGames::Sample
