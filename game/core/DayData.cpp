/*
 * Resolves the chosen index to a contract; both bounds are tested before the cast to size_t, where
 * -1 would turn into a huge index.
 */
#include "game/core/DayData.h"

#include "engine/core/Log.h"

Contract* DayData::GetSelectedContract() const
{
    if (indexOfChosenContract < 0 || indexOfChosenContract >= static_cast<int>(contracts.size())) {
        Log::Error("[DayData] " + fileName + ": no contract at index " + std::to_string(indexOfChosenContract) +
                   " (the day has " + std::to_string(contracts.size()) + ")");
        return nullptr;
    }
    return contracts[static_cast<std::size_t>(indexOfChosenContract)];
}
