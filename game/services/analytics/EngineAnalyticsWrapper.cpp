/*
 * Turns the manager's analytics calls into level and custom events on the current EngineAnalytics
 * instance. Progression calls add their figures to the shared dictionary, while the ad,
 * transaction, resource and group calls build a local one and go through Custom. The instance is
 * looked up at each send, and without one the event is dropped silently.
 */
#include "game/services/analytics/EngineAnalyticsWrapper.h"

#include "game/services/AnalyticsManager.h"
#include "sdk/analytics/EngineAnalytics.h"

namespace Quorvel::Internal::Analytics {
namespace {
using AnalyticsSdk::EngineAnalytics;

void Custom(const std::string& name, const AnalyticsParams* params)
{
    if (EngineAnalytics* sdk = EngineAnalytics::Current())
        sdk->CustomEvent(name, params);
}
} // namespace

void EngineAnalyticsWrapper::Trace(const std::string& message) const
{
    // m_manager is null until Init has run; messages before that are dropped.
    if (m_manager)
        m_manager->LogMessage(message);
}

void EngineAnalyticsWrapper::LogProgressionStart(int level, const std::string& /*levelType*/, int tries,
                                                 AnalyticsParams* params)
{
    // Declared outside ParamsOrOwn because p may refer to it until the send is done.
    AnalyticsParams own;
    AnalyticsParams& p = ParamsOrOwn(params, own);
    // Added before the instance is looked up, so a caller's dictionary gets the key even when
    // nothing is sent.
    p.Set("tries", tries);
    if (EngineAnalytics* sdk = EngineAnalytics::Current())
        sdk->LevelStart(level, &p);
}

void EngineAnalyticsWrapper::LogProgressionComplete(int level, bool success, int tries, float duration, int score,
                                                    AnalyticsParams* params)
{
    AnalyticsParams own;
    AnalyticsParams& p = ParamsOrOwn(params, own);
    // All three keys are set ahead of the early return below, so back-ends later in the list see
    // them whether or not this one can send.
    p.Set("score", score);
    p.Set("duration", duration);
    p.Set("tries", tries);
    EngineAnalytics* sdk = EngineAnalytics::Current();
    if (!sdk)
        return;
    if (success)
        sdk->LevelComplete(level, &p);
    else
        sdk->LevelFail(level, &p);
}

void EngineAnalyticsWrapper::LogCustomEvent(const std::string& eventName, bool /*inGame*/, AnalyticsParams* params)
{
    // Passed on as it came, null included; no keys are added, so no own dictionary is needed.
    Custom(eventName, params);
}

void EngineAnalyticsWrapper::LogABGroup(const std::string& group)
{
    const AnalyticsParams p{{"group", group}};
    Custom("ab_test_group", &p);
}

void EngineAnalyticsWrapper::LogEventRewardedVideo(const std::string& placement, const std::string& detail, int status,
                                                   int level)
{
    // The status becomes part of the event name: 0 gives "ad_rewarded_started", and a code outside
    // -1 to 1 is still sent, as "ad_rewarded_unknown".
    const std::string name = "ad_rewarded_" + GetAdStatus(status);
    Trace(name);
    const AnalyticsParams p{{"level_index", level}, {"placement", placement}, {"detail", detail}};
    Custom(name, &p);
}

void EngineAnalyticsWrapper::LogEventInterstitial(const std::string& placement, int status, int level)
{
    const std::string name = "ad_interstitial_" + GetAdStatus(status);
    // Traced before the send, so the manager gets the message even when no analytics instance
    // exists.
    Trace(name);
    const AnalyticsParams p{{"level_index", level}, {"placement", placement}};
    Custom(name, &p);
}

void EngineAnalyticsWrapper::LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory,
                                            int cost, const std::string& currencyName, CurrencyType currencyType)
{
    const AnalyticsParams p{
        {"item_id", itemId}, {"item_name", itemName},         {"item_category", itemCategory},
        {"cost", cost},      {"currency_name", currencyName}, {"currency_type", EnumName(currencyType)}};
    Custom("transaction", &p);
}

void EngineAnalyticsWrapper::LogResource(const std::string& origin, const std::vector<PlayerResource>& resources)
{
    // The whole resource list travels as one JSON text under "details", so one call makes one
    // event however many resources it holds.
    const AnalyticsParams p{{"source_type", origin}, {"details", ConvertResourcesToJSON(resources)}};
    Custom("get_resource", &p);
}
} // namespace Quorvel::Internal::Analytics
