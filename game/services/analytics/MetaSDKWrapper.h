#pragma once
// Back-end of the publisher toolkit: starts the toolkit and forwards to its analytics
// module (QuorvelGames::GameAnalyticsTracking), which tags in-game events and levels with a
// run id and feeds the toolkit's analytics wrappers.
//
//   Init                   the toolkit's Init() (a toolkit already started says so in the log)
//   progression start      params + "tries" -> TrackLevelStart(level, levelType, params)
//   progression complete   params + "tries", "score" -> TrackLevelSuccess / TrackLevelFailed
//   custom event           in-game -> TrackInGameEvent, else TrackEvent
//   transaction            TrackTransaction, currency kind REAL -> REAL, HARD -> HARD, else SOFT
//   resource               the resources as they are -> TrackResource
//
// Calls made while the toolkit has no such module (before its Init, or a build without
// one) reach nothing.
#include "game/services/analytics/AbstractAnalyticsWrapper.h"

namespace QuorvelGames {
class GameAnalyticsTracking;
}

namespace Quorvel::Internal::Analytics {
class MetaSDKWrapper : public AbstractAnalyticsWrapper {
public:
    void Init(AnalyticsManager* manager) override;
    void LogProgressionStart(int level, const std::string& levelType, int tries, AnalyticsParams* params) override;
    void LogProgressionComplete(int level, bool success, int tries, float duration, int score,
                                AnalyticsParams* params) override;
    using AbstractAnalyticsWrapper::LogCustomEvent;
    void LogCustomEvent(const std::string& eventName, bool inGame, AnalyticsParams* params) override;
    void LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory, int cost,
                        const std::string& currencyName, CurrencyType currencyType) override;
    void LogResource(const std::string& origin, const std::vector<PlayerResource>& resources) override;

    // The toolkit's analytics module, none when absent.
    static QuorvelGames::GameAnalyticsTracking* Tracking();
};
} // namespace Quorvel::Internal::Analytics
