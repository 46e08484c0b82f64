/*
 * Maps the game's analytics calls to progression, design and resource events. Each method asks for
 * the current SDK and drops the call when there is none. Design event names are colon-separated
 * paths built here, with FormatLevel supplying the level part, so changing a format changes the
 * names under which events are reported.
 */
#include "game/services/analytics/GameAnalyticsWrapper.h"

#include "game/services/analytics/RoundHalfToEven.h"
#include "sdk/analytics/GameAnalyticsSdk.h"

namespace Quorvel::Internal::Analytics {
namespace {
using AnalyticsSdk::GameAnalyticsSdk;
using AnalyticsSdk::ProgressionStatus;
using AnalyticsSdk::ResourceFlowType;

// Works on its own copy and changes only ASCII letters, whatever the locale: 'C' is 67, and 67 -
// 65 + 97 gives 99, 'c'. Bytes of multi-byte characters pass through as they are.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}
} // namespace

void GameAnalyticsWrapper::Init(AnalyticsManager* manager)
{
    AbstractAnalyticsWrapper::Init(manager);
    if (GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current())
        sdk->Initialize();
}

void GameAnalyticsWrapper::LogProgressionStart(int level, const std::string& /*levelType*/, int /*tries*/,
                                               AnalyticsParams* /*params*/)
{
    if (GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current())
        sdk->NewProgressionEvent(ProgressionStatus::Start, FormatLevel(level));
}

void GameAnalyticsWrapper::LogProgressionComplete(int level, bool success, int /*tries*/, float duration, int score,
                                                  AnalyticsParams* /*params*/)
{
    GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current();
    if (!sdk)
        return;
    sdk->NewProgressionEvent(success ? ProgressionStatus::Complete : ProgressionStatus::Fail, FormatLevel(level),
                             score);
    // The level's duration goes out as a second event, after its result. Halves go to the even
    // neighbour: 12.5 is sent as 12 and 13.5 as 14.
    sdk->NewDesignEvent(FormatCustomEventName("Duration", level), static_cast<float>(RoundHalfToEven(duration)));
}

void GameAnalyticsWrapper::LogCustomEvent(const std::string& eventName, int level, const std::string& param)
{
    // The parameter is joined without a separator: "Open" and "Shop" become "OpenShop". A caller
    // wanting a further path part must include the colon.
    if (GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current())
        sdk->NewDesignEvent(FormatCustomEventName(eventName + param, level));
}

void GameAnalyticsWrapper::LogABGroup(const std::string& group)
{
    if (GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current())
        sdk->SetCustomDimension02(group);
}

void GameAnalyticsWrapper::LogEventRewardedVideo(const std::string& placement, const std::string& /*detail*/,
                                                 int status, int level)
{
    // A colon inside the placement would add a part to the path and shift the status and level
    // after it.
    if (GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current())
        sdk->NewDesignEvent("Ads:Rewarded:" + placement + ":" + Lower(GetAdStatus(status)) + ":" + FormatLevel(level));
}

void GameAnalyticsWrapper::LogEventInterstitial(const std::string& placement, int status, int level)
{
    if (GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current())
        sdk->NewDesignEvent("Ads:Interstitial:" + placement + ":" + Lower(GetAdStatus(status)) + ":" +
                            FormatLevel(level));
}

void GameAnalyticsWrapper::LogTransaction(int itemId, const std::string& itemName, const std::string& /*itemCategory*/,
                                          int cost, const std::string& currencyName, CurrencyType /*currencyType*/)
{
    // Sink marks the amount as spent; the cost keeps its sign. As a float it is exact up to
    // 16,777,216, beyond which it may be rounded.
    if (GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current())
        sdk->NewResourceEvent(ResourceFlowType::Sink, currencyName, static_cast<float>(cost), itemName,
                              std::to_string(itemId));
}

void GameAnalyticsWrapper::LogResource(const std::string& /*origin*/, const std::vector<PlayerResource>& resources)
{
    GameAnalyticsSdk* sdk = GameAnalyticsSdk::Current();
    if (!sdk)
        return;
    // One event per entry, so an empty list sends nothing. The object name serves both as currency
    // and as item type.
    for (const PlayerResource& r : resources)
        sdk->NewResourceEvent(ResourceFlowType::Source, r.object_name, static_cast<float>(r.quantity), r.object_name,
                              std::to_string(r.object_id));
}

std::string GameAnalyticsWrapper::FormatAdEventName(const std::string& name) const { return "Advertising:" + name; }

std::string GameAnalyticsWrapper::FormatCustomEventName(const std::string& name, int level) const
{
    return "GameStats:" + FormatLevel(level) + ":" + name;
}
} // namespace Quorvel::Internal::Analytics
