#pragma once
// Firebase-like analytics: every call of the module becomes an event of the analytics
// service (AnalyticsSdk::FirebaseAnalyticsSdk), with the fixed keys first and the extra
// parameters after them, in their order.
//
//   navigation            "navigation" {current_screen, previous_screen}
//   in-game event         the token {random_run_id, extras...}
//   ad request            "ad_request_sdk" {ad_id, ad_format: Banner | Fullscreen | Rewarded Video | Unknown}
//   ad impression         "ad_impression_sdk" with sixteen text keys (payload "Null" or empty: nothing)
//   consent               "data_collection_consent" {support_and_analysis, ads} as 1 or 0
//   resource              "get_resource" {source_random_id, source_type, details (JSON array)}
//   transaction           "transaction" {transaction_id, item_id, item_name, item_category, cost,
//                         currency_name, currency_type}
//   level start / end     "level_start" / "level_end" {random_run_id, level_index, level_name,
//                         level_type[, duration, success], extras...}
//
// Extra parameters: bool -> int 1 or 0, text, float and int as themselves; anything else
// (no value) logs "Invalid extra parameter type for " + key and is left out.
// Until the dependency check has answered, everything but SetUserProperty is ignored.
#include "game/toolkit/analytics/AnalyticsWrapper.h"

namespace QuorvelGames::Wrappers::Analytics {
class FirebaseWrapper : public AnalyticsWrapper {
public:
    void Init() override;
    void GrantCMPConsent() override;
    void RevokeCMPConsent() override;

    void SetScreenName(const std::string& screenName) override;
    void TrackEvent(const std::string& eventToken, const Params* params) override;
    void TrackInGameEvent(const std::string& runId, const std::string& eventToken, const Params* params) override;
    void TrackAdRequest(AdvertisingType type, const std::string& adUnit) override;
    void TrackAdImpression(const std::string& payload, const std::string& placement,
                           const std::string& detail) override;
    void TrackConsent(bool analyticsGranted, bool adsGranted) override;
    void TrackResource(const std::string& runId, const std::string& origin,
                       const std::vector<PlayerResource>& resources) override;
    void TrackTransaction(const std::string& transactionId, int itemId, const std::string& itemName,
                          const std::string& itemCategory, int cost, const std::string& currencyName,
                          CurrencyType currencyType) override;
    void TrackLevelStart(const std::string& runId, int levelIndex, const std::string& levelType,
                         const std::string& levelName, const Params* params) override;
    void TrackLevelSuccess(const std::string& runId, int levelIndex, const std::string& levelType,
                           const std::string& levelName, int duration, const Params* params) override;
    void TrackLevelFailed(const std::string& runId, int levelIndex, const std::string& levelType,
                          const std::string& levelName, int duration, const Params* params) override;
    void SetUserProperty(const std::string& id, const AnalyticsSdk::ParamValue& value) override;

    const std::string& PreviousScreen() const { return m_previousScreen; }
    const std::string& CurrentScreen() const { return m_currentScreen; }

    // Appends the extras to `out` with the conversions above.
    static void AddExtraParameters(const Params* extras, Params& out);

private:
    void Send(const std::string& name, const Params& params) const;
    void TrackLevelEnd(const std::string& runId, int levelIndex, const std::string& levelType,
                       const std::string& levelName, int duration, bool success, const Params* params);

    std::string m_previousScreen;
    std::string m_currentScreen;
};
} // namespace QuorvelGames::Wrappers::Analytics
