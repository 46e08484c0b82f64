#pragma once
// Back-end of the game-analytics service (GameAnalytics-like).
//
//   Init                   initialise the SDK
//   progression start      progression Start, FormatLevel(level)
//   progression complete   progression Complete / Fail, FormatLevel(level), score; then the
//                          design event "GameStats:<Level>:Duration" valued the duration
//                          (whole seconds, halves to even)
//   custom (level, param)  design event "GameStats:<Level>:" + name + param
//   A/B group              custom dimension 02
//   interstitial           design event "Ads:Interstitial:<placement>:<status>:<Level>"
//   rewarded video         design event "Ads:Rewarded:<placement>:<status>:<Level>"
//   transaction            resource event, sink: currency name, cost, item name, item id
//   resource               one resource event per resource, source: object name, quantity,
//                          object name, object id
#include "game/services/analytics/AbstractAnalyticsWrapper.h"

namespace Quorvel::Internal::Analytics {
class GameAnalyticsWrapper : public AbstractAnalyticsWrapper {
public:
    void Init(AnalyticsManager* manager) override;
    void LogProgressionStart(int level, const std::string& levelType, int tries, AnalyticsParams* params) override;
    void LogProgressionComplete(int level, bool success, int tries, float duration, int score,
                                AnalyticsParams* params) override;
    using AbstractAnalyticsWrapper::LogCustomEvent;
    void LogCustomEvent(const std::string& eventName, int level, const std::string& param) override;
    void LogABGroup(const std::string& group) override;
    void LogEventRewardedVideo(const std::string& placement, const std::string& detail, int status, int level) override;
    void LogEventInterstitial(const std::string& placement, int status, int level) override;
    void LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory, int cost,
                        const std::string& currencyName, CurrencyType currencyType) override;
    void LogResource(const std::string& origin, const std::vector<PlayerResource>& resources) override;

    // "Advertising:" + name.
    std::string FormatAdEventName(const std::string& name) const override;
    using AbstractAnalyticsWrapper::FormatCustomEventName;
    // "GameStats:" + FormatLevel(level) + ":" + name.
    std::string FormatCustomEventName(const std::string& name, int level) const override;
};
} // namespace Quorvel::Internal::Analytics
