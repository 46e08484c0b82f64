/*
 * Looks destinations up by city or at random, with a fallback for a miss so that callers always
 * get a valid reference.
 */
#include "game/core/GameData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
const DestinationData& NoDestination()
{
    // Static, because a reference to it is returned and must outlive the call.
    static const DestinationData none;
    Log::Error("[GameData] the destination list is empty");
    return none;
}
} // namespace

int GameData::GetDestinationIndex(Destination dest) const
{
    for (std::size_t i = 0; i < destinationsList.size(); ++i)
        if (destinationsList[i].destination == dest)
            return static_cast<int>(i);
    return -1;
}

const DestinationData& GameData::GetDestinationData(Destination dest) const
{
    if (destinationsList.empty())
        return NoDestination();
    const int index = GetDestinationIndex(dest);
    return destinationsList[index < 0 ? 0 : static_cast<std::size_t>(index)];
}

const DestinationData& GameData::GetRandomAvailableDestinationData(int unlockedDestinations) const
{
    if (destinationsList.empty())
        return NoDestination();
    const int count = std::min(unlockedDestinations, static_cast<int>(destinationsList.size()));
    // Range leaves out its upper bound: with 3 unlocked in a list of 8 the draw is 0, 1 or 2.
    const int index = count > 0 ? Random::Range(0, count) : 0;
    return destinationsList[static_cast<std::size_t>(index)];
}
