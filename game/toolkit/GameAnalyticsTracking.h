#pragma once
// The analytics calls the game makes into the toolkit (through its analytics manager's
// toolkit back-end): events, in-game events (tagged with the level's run id), level start
// and end, transactions and resources. The analytics module implements this next to its
// AbstractHelper base, as it does AdTracking; the game reaches it as
// dynamic_cast<GameAnalyticsTracking*>(QuorvelToolkit::AnalyticsModule()), none while the
// toolkit has no such module.
//
// `params` may be none; the module passes them on to its wrappers after their own keys.
#include <string>
#include <vector>

#include "game/toolkit/CurrencyType.h"
#include "game/toolkit/PlayerResource.h"
#include "sdk/analytics/EventParams.h"

namespace QuorvelGames {
class GameAnalyticsTracking {
public:
    using Params = AnalyticsSdk::EventParams;

    virtual ~GameAnalyticsTracking() = default;
    virtual void TrackEvent(const std::string& eventToken, const Params* params) = 0;
    virtual void TrackInGameEvent(const std::string& eventToken, const Params* params) = 0;
    // Starts a level: a new run id, the start time; every wrapper's level start.
    virtual void TrackLevelStart(int levelIndex, const std::string& levelType, const Params* params) = 0;
    // End the level in progress ("No level started" when there is none).
    virtual void TrackLevelSuccess(const Params* params) = 0;
    virtual void TrackLevelFailed(const Params* params) = 0;
    virtual void TrackTransaction(int itemId, const std::string& itemName, const std::string& itemCategory, int cost,
                                  const std::string& currencyName, CurrencyType currencyType) = 0;
    virtual void TrackResource(const std::string& origin, const std::vector<PlayerResource>& resources) = 0;
};
} // namespace QuorvelGames
