#include "game/toolkit/sample/QuorvelCappingTesterUI.h"

#include "engine/core/EnumNames.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"

namespace QuorvelGames::Sample {
QuorvelCappingTesterUI::QuorvelCappingTesterUI()
{
    RegisterInvocable("NextInterstitial", [this] { NextInterstitial(); });
}

void QuorvelCappingTesterUI::OnInitComplete()
{
    QuorvelToolkit* toolkit = Toolkit();
    if (toolkit && !m_subscribedCmp) {
        toolkit->OnCMPRequestComplete.Subscribe(static_cast<QuorvelSampleScreen*>(this),
                                                &QuorvelSampleScreen::OnCMPRequestComplete);
        m_subscribedCmp = true;
    }
    if (AdvertisingHelper* ads = Advertising(); ads && !m_subscribedAds) {
        ads->OnAdSuccess.Subscribe(this, &QuorvelCappingTesterUI::OnAdvertisingSuccess);
        ads->OnAdFailed.Subscribe(this, &QuorvelCappingTesterUI::OnAdvertisingFailed);
        ads->OnAdDismissed.Subscribe(this, &QuorvelCappingTesterUI::OnAdDismissed);
        ads->OnAdPreloaded.Subscribe(this, &QuorvelCappingTesterUI::OnAdvertisingPreloaded);
        ads->OnAdBlockedByCappingTime.Subscribe(this, &QuorvelCappingTesterUI::OnAdBlockedByCappingTime);
        m_subscribedAds = ads;
    }
    LogMessage("Init Complete");
}

void QuorvelCappingTesterUI::Unsubscribe()
{
    if (AdvertisingHelper* ads = m_subscribedAds; ads && ads == Advertising()) {
        ads->OnAdSuccess.Unsubscribe(this, &QuorvelCappingTesterUI::OnAdvertisingSuccess);
        ads->OnAdFailed.Unsubscribe(this, &QuorvelCappingTesterUI::OnAdvertisingFailed);
        ads->OnAdDismissed.Unsubscribe(this, &QuorvelCappingTesterUI::OnAdDismissed);
        ads->OnAdPreloaded.Unsubscribe(this, &QuorvelCappingTesterUI::OnAdvertisingPreloaded);
        ads->OnAdBlockedByCappingTime.Unsubscribe(this, &QuorvelCappingTesterUI::OnAdBlockedByCappingTime);
    }
    m_subscribedAds = nullptr;
}

void QuorvelCappingTesterUI::OnStartInterstitiaLoop()
{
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
