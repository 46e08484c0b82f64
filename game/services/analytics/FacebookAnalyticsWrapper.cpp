/*
 * Turns the game's analytics calls into app events. The log methods gather their parameters and
 * hand them to Send, which tests the device language and fetches the SDK anew on each call, so no
 * SDK pointer is kept between events. Init activates the app, and Resume runs the same path again
 * with the stored manager.
 */
#include "game/services/analytics/FacebookAnalyticsWrapper.h"

#include "engine/platform/Application.h"
#include "sdk/analytics/AppEvents.h"

namespace Quorvel::Internal::Analytics {
bool FacebookAnalyticsWrapper::IsSilencedLanguage()
{
    // Chinese, Simplified and Traditional all read as "zh".
    return Application::systemLanguage() == "zh";
}

void FacebookAnalyticsWrapper::Init(AnalyticsManager* manager)
{
    // The base gets the manager before the language test, so this happens on a silenced device
    // too.
    AbstractAnalyticsWrapper::Init(manager);
    if (IsSilencedLanguage())
        return;
    AnalyticsSdk::AppEvents* sdk = AnalyticsSdk::AppEvents::Current();
    if (!sdk)
        return;
    // On a resume the SDK is normally initialised already and is activated directly; otherwise
    // activation has to wait for the callback.
    if (sdk->IsInitialized())
        sdk->ActivateApp();
    else
        sdk->Init([sdk] { sdk->ActivateApp(); }); // the SDK answers itself, so it is alive here
}

void FacebookAnalyticsWrapper::Resume() { Init(m_manager); }

void FacebookAnalyticsWrapper::Send(const std::string& name, const AnalyticsParams& params) const
{
    if (IsSilencedLanguage())
        return;
    if (AnalyticsSdk::AppEvents* sdk = AnalyticsSdk::AppEvents::Current())
        sdk->LogAppEvent(name, params);
}

void FacebookAnalyticsWrapper::LogProgressionStart(int /*level*/, const std::string& /*levelType*/, int tries,
                                                   AnalyticsParams* params)
{
    // Send makes the same test, but leaving here keeps "tries" out of the caller's set when
    // nothing will be sent.
    if (IsSilencedLanguage())
        return;
    AnalyticsParams own;
    AnalyticsParams& p = ParamsOrOwn(params, own);
    p.Set("tries", tries);
    Send("level_started", p);
}

void FacebookAnalyticsWrapper::LogProgressionComplete(int level, bool success, int tries, float duration, int /*score*/,
                                                      AnalyticsParams* params)
{
    if (IsSilencedLanguage())
        return;
    // Declared in the method's scope so that the fallback set is still alive when Send reads it.
    AnalyticsParams own;
    AnalyticsParams& p = ParamsOrOwn(params, own);
    p.Set("tries", tries);
    p.Set("level_index", level);
    p.Set("duration", duration);
    Send(success ? "level_complete" : "level_failed", p);
}

void FacebookAnalyticsWrapper::LogCustomEvent(const std::string& eventName, bool /*inGame*/, AnalyticsParams* params)
{
    // Send takes a reference, so null becomes an empty temporary; a given set is copied and stays
    // unchanged.
    Send(eventName, params ? *params : AnalyticsParams{});
}

void FacebookAnalyticsWrapper::LogEventRewardedVideo(const std::string& placement, const std::string& detail,
                                                     int status, int level)
{
    // The status keeps the letter case GetAdStatus gives it.
    Send("ad_rewarded_" + GetAdStatus(status), {{"placement", placement}, {"detail", detail}, {"level_index", level}});
}

void FacebookAnalyticsWrapper::LogEventInterstitial(const std::string& placement, int status, int level)
{
    Send("ad_interstitial_" + GetAdStatus(status), {{"level_index", level}, {"placement", placement}});
}

void FacebookAnalyticsWrapper::LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory,
                                              int cost, const std::string& currencyName, CurrencyType currencyType)
{
    Send("transaction", {{"item_id", itemId},
                         {"item_name", itemName},
                         {"item_category", itemCategory},
                         {"cost", cost},
                         {"currency_name", currencyName},
                         {"currency_type", EnumName(currencyType)}});
}

void FacebookAnalyticsWrapper::LogResource(const std::string& origin, const std::vector<PlayerResource>& resources)
{
    // The whole list travels as one text value, so an empty list still sends an event, with "[]"
    // as details.
    Send("get_resource", {{"source_type", origin}, {"details", ConvertResourcesToJSON(resources)}});
}
} // namespace Quorvel::Internal::Analytics
