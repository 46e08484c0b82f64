#pragma once
// Back-end of the engine's own analytics service.
//
//   progression start      standard level start for the level index, params + "tries"
//   progression complete   standard level complete / fail, params + "score", "duration",
//                          "tries"
//   custom event           its name with its params (none stays none)
//   A/B group              "ab_test_group" {"group"}
//   interstitial           trace, then "ad_interstitial_<status>" {"level_index", "placement"}
//   rewarded video         trace, then "ad_rewarded_<status>" {"level_index", "placement",
//                          "detail"}
//   transaction            "transaction" with the six keys of the Facebook back-end
//   resource               "get_resource" {"source_type", "details"}
#include "game/services/analytics/AbstractAnalyticsWrapper.h"

namespace Quorvel::Internal::Analytics {
class EngineAnalyticsWrapper : public AbstractAnalyticsWrapper {
public:
    void LogProgressionStart(int level, const std::string& levelType, int tries, AnalyticsParams* params) override;
    void LogProgressionComplete(int level, bool success, int tries, float duration, int score,
                                AnalyticsParams* params) override;
    using AbstractAnalyticsWrapper::LogCustomEvent;
    void LogCustomEvent(const std::string& eventName, bool inGame, AnalyticsParams* params) override;
    void LogABGroup(const std::string& group) override;
    void LogEventRewardedVideo(const std::string& placement, const std::string& detail, int status, int level) override;
    void LogEventInterstitial(const std::string& placement, int status, int level) override;
    void LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory, int cost,
                        const std::string& currencyName, CurrencyType currencyType) override;
    void LogResource(const std::string& origin, const std::vector<PlayerResource>& resources) override;

private:
    void Trace(const std::string& message) const;
};
} // namespace Quorvel::Internal::Analytics
