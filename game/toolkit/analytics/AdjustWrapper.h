#pragma once
// Attribution (Adjust-like): starts the attribution service with the configuration's app
// token and app secret, sends attribution events by token while the stored analytics
// consent is granted (their parameters are not sent), and reports ad revenue for every
// impression (source "mopub", the impression JSON; no consent test).
//
// Without a configuration or with an empty token it logs "Adjust Token not set, skipping.",
// reports ready and stays inert except for ad revenue. The token and the app secret never
// reach the log: the service's own log lines pass through the toolkit's redaction.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/toolkit/analytics/AnalyticsWrapper.h"

namespace QuorvelGames::Wrappers::Analytics {
class AdjustWrapper : public AnalyticsWrapper {
public:
    void Init() override;
    void TrackEvent(const std::string& eventToken, const Params* params) override;
    void TrackAdImpression(const std::string& payload, const std::string& placement,
                           const std::string& detail) override;

    // "(1, 2,3 ,4,5)" -> {1, 2, 3, 4, 5}: split on ",", drop "(", ")" and blanks, keep the
    // pieces that are 64-bit integers.
    static std::vector<std::int64_t> ParseAppSecret(std::string_view rawSecret);
};
} // namespace QuorvelGames::Wrappers::Analytics
