/*
 * Gives the toolkit test screens their log and their subscriptions. Awake finds the label, the
 * connect button subscribes to the toolkit and starts it, and completion reaches the screen
 * through its OnInitComplete override, which may call FollowToolkit for consent and advertising
 * events. Three members record which subscriptions were made, so repeats are skipped and OnDestroy
 * knows what to take back.
 */
#include "game/toolkit/sample/QuorvelSampleScreen.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/toolkit/AbstractCMPManager.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"
#include "game/toolkit/analytics/AnalyticsHelper.h"

namespace QuorvelGames::Sample {
namespace {
constexpr std::size_t kMaxLines = 60;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
} // namespace

QuorvelToolkit* QuorvelSampleScreen::Toolkit() { return QuorvelToolkit::Instance(); }
AdvertisingHelper* QuorvelSampleScreen::Advertising()
{
    QuorvelToolkit* toolkit = Toolkit();
    return toolkit ? toolkit->Advertising() : nullptr;
}
AnalyticsHelper* QuorvelSampleScreen::Analytics()
{
    QuorvelToolkit* toolkit = Toolkit();
    return toolkit ? toolkit->Analytics() : nullptr;
}

void QuorvelSampleScreen::Awake()
{
    // Without a "DebugZone" child carrying a Text the label can stay null, and LogMessage then
    // writes to the engine log alone.
    if (GameObject* zone = gameObject()->Find("DebugZone"))
        m_debugField = zone->GetComponent<Text>();
    if (m_debugField)
        m_debugField->SetText("");
}

void QuorvelSampleScreen::OnDestroy()
{
    if (QuorvelToolkit* toolkit = Toolkit()) {
        if (m_subscribedInit)
            toolkit->OnInitComplete.Unsubscribe(this, &QuorvelSampleScreen::OnToolkitInitComplete);
        if (m_subscribedCmp)
            toolkit->OnCMPRequestComplete.Unsubscribe(this, &QuorvelSampleScreen::OnCMPRequestComplete);
    }
    UnfollowAds();
}

// Subscribing and unsubscribing both walk this one table with the stored handlers, so they cover
// the same events. An event added here is handled on both sides.
template <typename Change>
void QuorvelSampleScreen::ForEachAdEvent(AdvertisingHelper& ads, Change change) const
{
    const std::pair<Events::OnAdvertisingEvent*, AdHandler> events[] = {
        {&ads.OnAdSuccess, m_adHandlers.success},
        {&ads.OnAdFailed, m_adHandlers.failed},
        {&ads.OnAdClicked, m_adHandlers.clicked},
        {&ads.OnAdDismissed, m_adHandlers.dismissed},
        {&ads.OnAdRewardReceived, m_adHandlers.reward},
        {&ads.OnAdPreloaded, m_adHandlers.preloaded},
        {&ads.OnAdBlockedByCappingTime, m_adHandlers.blocked}};
    for (const auto& [event, handler] : events)
        if (handler)
            change(*event, handler);
}

void QuorvelSampleScreen::FollowToolkit(const AdHandlers& handlers)
{
    QuorvelToolkit* toolkit = Toolkit();
    if (toolkit && !m_subscribedCmp) {
        toolkit->OnCMPRequestComplete.Subscribe(this, &QuorvelSampleScreen::OnCMPRequestComplete);
        m_subscribedCmp = true;
    }
    if (AdvertisingHelper* ads = Advertising(); ads && !m_subscribedAds) {
        // Stored first, because ForEachAdEvent reads m_adHandlers and not the parameter. Later
        // calls keep this set until UnfollowAds clears m_subscribedAds.
        m_adHandlers = handlers;
        ForEachAdEvent(
            *ads, [this](Events::OnAdvertisingEvent& event, AdHandler handler) { event.Subscribe(this, handler); });
        m_subscribedAds = ads;
    }
    LogMessage("Init Complete");
}

void QuorvelSampleScreen::UnfollowAds()
{
    // The stored pointer is used only if it equals the current helper, so one that has been
    // replaced or has gone is not dereferenced.
    if (AdvertisingHelper* ads = m_subscribedAds; ads && ads == Advertising())
        ForEachAdEvent(
            *ads, [this](Events::OnAdvertisingEvent& event, AdHandler handler) { event.Unsubscribe(this, handler); });
    m_subscribedAds = nullptr;
}

void QuorvelSampleScreen::LogMessage(const std::string& message)
{
    Log::Info(message);
    if (!m_debugField)
        return;
    std::string text = LogAtTop() ? message + "\n" + m_debugField->text() : m_debugField->text() + message + "\n";
    // Keep the label bounded: the newest lines stay.
    std::size_t lines = 0;
    if (LogAtTop()) {
        // After the loop `at` stands just past the last newline counted. When that was the 60th,
        // the text behind it, which is the oldest, is cut off.
        std::size_t at = 0;
        while (at < text.size() && lines < kMaxLines) {
            at = text.find('\n', at);
            if (at == std::string::npos)
                break;
            ++at;
            ++lines;
        }
        if (lines == kMaxLines)
            text.erase(at);
    } else {
        for (char c : text)
            lines += c == '\n';
        // With 61 newlines this runs once and drops the first, oldest line. Newlines are what
        // counts, so a message holding one of its own takes up two of the 60 lines.
        while (lines > kMaxLines) {
            text.erase(0, text.find('\n') + 1);
            --lines;
        }
    }
    m_debugField->SetText(std::move(text));
}

void QuorvelSampleScreen::OnConnectButtonClick()
{
    LogMessage("Init Toolkit");
    QuorvelToolkit* toolkit = Toolkit();
    if (!toolkit) {
        LogMessage("No QuorvelToolkit in the scene");
        return;
    }
    // Subscribed before Init, so a completion raised inside that call is not missed, and only
    // once, since a second subscription would handle each completion twice. Init itself is called
    // on every press.
    if (!m_subscribedInit) {
        toolkit->OnInitComplete.Subscribe(this, &QuorvelSampleScreen::OnToolkitInitComplete);
        m_subscribedInit = true;
    }
    toolkit->Init();
}

void QuorvelSampleScreen::OnCMPRequestComplete() { LogMessage("CMP Configuration Complete"); }

void QuorvelSampleScreen::OnAskConsentClick()
{
    if (QuorvelToolkit* toolkit = Toolkit())
        toolkit->AskForConsent();
}

void QuorvelSampleScreen::OnCheckStatusClick()
{
    // Either helper may be null, and its lines then read "False", the same as a negative answer.
    AnalyticsHelper* analytics = Analytics();
    AdvertisingHelper* ads = Advertising();
    LogMessage(std::string("Consent analytics : ") + TrueFalse(analytics && analytics->GetUserConsent()));
    LogMessage(std::string("Consent publishing : ") + TrueFalse(ads && ads->GetUserConsent()));
    LogMessage(std::string("Interstitial Loading : ") + TrueFalse(ads && ads->IsInterstitialLoading()));
    LogMessage(std::string("Rewarded Loading : ") + TrueFalse(ads && ads->IsRewardedLoading()));
    LogMessage(std::string("Interstitial Ready : ") + TrueFalse(ads && ads->IsInterstitialReady()));
    LogMessage(std::string("Rewarded Ready : ") + TrueFalse(ads && ads->IsRewardedReady()));
}
} // namespace QuorvelGames::Sample
