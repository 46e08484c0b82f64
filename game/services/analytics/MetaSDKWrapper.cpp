/*
 * Forwards analytics calls to the toolkit's analytics module, which Tracking looks up afresh for
 * each call. Init starts the toolkit when there is an instance and otherwise only logs a warning,
 * after which later calls simply find no module. The progression methods add their own values to
 * the parameters before forwarding them.
 */
#include "game/services/analytics/MetaSDKWrapper.h"

#include "engine/core/Log.h"
#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/GameAnalyticsTracking.h"
#include "game/toolkit/QuorvelToolkit.h"

namespace Quorvel::Internal::Analytics {
QuorvelGames::GameAnalyticsTracking* MetaSDKWrapper::Tracking()
{
    QuorvelGames::QuorvelToolkit* toolkit = QuorvelGames::QuorvelToolkit::Instance();
    // The cast gives null both for a missing module and for one of another type, so callers need a
    // single null test.
    return toolkit ? dynamic_cast<QuorvelGames::GameAnalyticsTracking*>(toolkit->AnalyticsModule()) : nullptr;
}

void MetaSDKWrapper::Init(AnalyticsManager* manager)
{
    AbstractAnalyticsWrapper::Init(manager);
    if (QuorvelGames::QuorvelToolkit* toolkit = QuorvelGames::QuorvelToolkit::Instance())
        toolkit->Init();
    else
        Log::Warning("[Analytics Manager] No QuorvelToolkit in the scene: the toolkit back-end sends nothing");
}

void MetaSDKWrapper::LogProgressionStart(int level, const std::string& levelType, int tries, AnalyticsParams* params)
{
    AnalyticsParams own;
    AnalyticsParams& p = ParamsOrOwn(params, own);
    // Written before the module is looked up, so a caller's set gains "tries" even when nothing is
    // forwarded.
    p.Set("tries", tries);
    if (auto* tracking = Tracking())
        tracking->TrackLevelStart(level, levelType, &p);
}

void MetaSDKWrapper::LogProgressionComplete(int /*level*/, bool success, int tries, float /*duration*/, int score,
                                            AnalyticsParams* params)
{
    AnalyticsParams own;
    // When the fallback set is used it ends with this method, so the pointer passed on is good
    // only during the call.
    AnalyticsParams& p = ParamsOrOwn(params, own);
    p.Set("tries", tries);
    p.Set("score", score);
    auto* tracking = Tracking();
    if (!tracking)
        return;
    if (success)
        tracking->TrackLevelSuccess(&p);
    else
        tracking->TrackLevelFailed(&p);
}

void MetaSDKWrapper::LogCustomEvent(const std::string& eventName, bool inGame, AnalyticsParams* params)
{
    auto* tracking = Tracking();
    if (!tracking)
        return;
    // The parameters are handed on untouched, null included.
    if (inGame)
        tracking->TrackInGameEvent(eventName, params);
    else
        tracking->TrackEvent(eventName, params);
}

void MetaSDKWrapper::LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory, int cost,
                                    const std::string& currencyName, CurrencyType currencyType)
{
    auto* tracking = Tracking();
    if (!tracking)
        return;
    // A value outside the enumeration goes out as SOFT.
    const bool known = currencyType == CurrencyType::REAL || currencyType == CurrencyType::HARD;
    // A value such as 7 matches neither REAL nor HARD and becomes SOFT; SOFT itself takes the same
    // branch.
    tracking->TrackTransaction(itemId, itemName, itemCategory, cost, currencyName,
                               known ? currencyType : CurrencyType::SOFT);
}

void MetaSDKWrapper::LogResource(const std::string& origin, const std::vector<PlayerResource>& resources)
{
    auto* tracking = Tracking();
    if (!tracking)
        return;
    tracking->TrackResource(origin, resources);
}
} // namespace Quorvel::Internal::Analytics
