/*
 * Sorts a contract's levels once and then serves the cached copy, so `levels` must be complete
 * before the first call.
 */
#include "game/core/Contract.h"

#include <algorithm>

#include "game/core/LevelData.h"

const std::vector<LevelData*>& Contract::GetSortedLevels()
{
    if (!sortedLevels.empty())
        return sortedLevels;
    sortedLevels = levels;
    std::stable_sort(sortedLevels.begin(), sortedLevels.end(),
                     [](const LevelData* a, const LevelData* b) { return a->GetIntType() < b->GetIntType(); });
    return sortedLevels;
}
