#pragma once
// One contract, flown by one plane: its pay and its levels. The plane's size on the
// contract board follows from the number of levels (1 small, 2 medium, 3 or more large).
#include <string>
#include <vector>

class LevelData;
struct AirportData;

class Contract {
public:
    std::string fileName; // content file it was loaded from ("contracts/day02_small.json")

    float MinMoney = 0;             // coins of a level finished with 1 star, before factors
    float MaxMoney = 0;             // coins of a level finished with 3 stars, before factors
    std::vector<LevelData*> levels; // as authored; owned by the content database

    // Run-time, memory only: the destination given to the contract when its day is loaded.
    const AirportData* Airport = nullptr;
    float multiplicator = 1;
    // Run-time cache of `levels` sorted by kind (GetSortedLevels).
    std::vector<LevelData*> sortedLevels;

    // `levels` ordered by ascending GetIntType() (check-in, bag, passenger), built on the
    // first call and cached in `sortedLevels` for the rest of the run. Levels of the same
    // kind keep their authored order.
    const std::vector<LevelData*>& GetSortedLevels();
};
