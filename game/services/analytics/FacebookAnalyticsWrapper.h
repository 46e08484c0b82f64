#pragma once
// Back-end of the app-events service (Facebook-like). Sends nothing at all, initialisation
// included, on a device whose language is Chinese (any variant).
//
//   Init / Resume          activation when the SDK is initialised, else initialise it and
//                          report the activation once it is
//   progression start      "level_started", params + "tries"
//   progression complete   "level_complete" / "level_failed", params + "tries",
//                          "level_index", "duration"
//   custom event           its name, its params (an empty set when none)
//   interstitial           "ad_interstitial_<status>" {"level_index", "placement"}
//   rewarded video         "ad_rewarded_<status>" {"placement", "detail", "level_index"}
//   transaction            "transaction" {"item_id", "item_name", "item_category", "cost",
//                          "currency_name", "currency_type"}
//   resource               "get_resource" {"source_type", "details" (JSON text)}
#include "game/services/analytics/AbstractAnalyticsWrapper.h"

namespace Quorvel::Internal::Analytics {
class FacebookAnalyticsWrapper : public AbstractAnalyticsWrapper {
public:
    void Init(AnalyticsManager* manager) override;
    void Resume() override;
    void LogProgressionStart(int level, const std::string& levelType, int tries, AnalyticsParams* params) override;
    void LogProgressionComplete(int level, bool success, int tries, float duration, int score,
                                AnalyticsParams* params) override;
    using AbstractAnalyticsWrapper::LogCustomEvent;
    void LogCustomEvent(const std::string& eventName, bool inGame, AnalyticsParams* params) override;
    void LogEventRewardedVideo(const std::string& placement, const std::string& detail, int status, int level) override;
    void LogEventInterstitial(const std::string& placement, int status, int level) override;
    void LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory, int cost,
                        const std::string& currencyName, CurrencyType currencyType) override;
    void LogResource(const std::string& origin, const std::vector<PlayerResource>& resources) override;

    // True on a device whose language is Chinese: the back-end stays silent.
    static bool IsSilencedLanguage();

private:
    void Send(const std::string& name, const AnalyticsParams& params) const;
};
} // namespace Quorvel::Internal::Analytics
