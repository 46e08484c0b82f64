#pragma once
// The top-level game configuration: the days in order, the destinations in unlock order
// and the tuning constants. Loaded from data/game.json by the content database, which
// owns every asset the lists point to. Defaults are the values a new configuration starts
// with; the fields the content must always give have no meaningful default here.
#include <glm/vec2.hpp>
#include <vector>

#include "game/core/DestinationData.h"
#include "game/core/MinMax.h"
#include "game/core/ProductId.h"

class DayData;

struct GameData {
    // Day number N (1-based) plays daysList[N - 1]; past the end, days are drawn at random.
    std::vector<DayData*> daysList;
    float conveyorBeltSpeed = 3;                   // bag belt, world units per second
    float showTimeBeforeThrow = 1;                 // seconds between a correct reject and the throw
    float showTimeOnFail = 1.25f;                  // seconds before the belt moves on after a reject or a mistake
    std::vector<ProductId> rejectedArticles;       // objects forbidden on passengers
    float scanCooldown = 0.25f;                    // body X-ray scanner tuning, seconds
    glm::vec2 scanMovementSensibility{50, 115};    // body X-ray drag sensitivity on x and y
    float scanDelay = 0.5f;                        // body X-ray scanner tuning, seconds
    float scanRadius = 0.4f;                       // body X-ray detection radius
    std::vector<DestinationData> destinationsList; // unlock order
    int homeWonCoins = 100;                        // home screen's extra-coins popup
    int vipWonCoins = 500;                         // VIP popup
    float homeCoinsCooldown = 1;                   // authored; nothing reads it
    int successCoinsMultiplier = 5;                // results screen's rewarded-video factor
    float vIPContractSpawnChance = 0;              // 0 to 1: a draw <= this offers a VIP contract
    float vIPContractCoinMultiplier = 1;           // coin factor of every level of a VIP contract
    MinMaxInt smallPlanePassengers;                // passenger ranges printed on contract cards
    MinMaxInt mediumPlanePassengers;
    MinMaxInt largePlanePassengers;
    MinMaxInt vipPlanePassengers;

    // Index of the first entry whose destination is `dest`, or -1.
    int GetDestinationIndex(Destination dest) const;
    // The first entry whose destination is `dest`; the first entry of the list when none is.
    const DestinationData& GetDestinationData(Destination dest) const;
    // The entry at a uniform random index below `unlockedDestinations` (the saved count of
    // unlocked destinations, "DestinationIndex"); index 0 when the count is 0. A count past
    // the list's length is clamped to it.
    const DestinationData& GetRandomAvailableDestinationData(int unlockedDestinations) const;
    // Loaded content never has an empty destination list; on a hand-built GameData without
    // destinations both lookups answer an empty record (no airport) and log an error.
};
