#pragma once
// One entry of the game data's destination list, in unlock order.
#include "game/core/Destination.h"

struct AirportData;

struct DestinationData {
    Destination destination = Destination::NONE;
    const AirportData* destinationFile = nullptr; // owned by the content database
    float multiplicator = 1;                      // coin factor of every contract flown there
    // Completed days to count, after the previous destination was unlocked, before this one
    // unlocks; entries at the head of the list with 0 are unlocked from the start.
    int daysToUnlock = 0;
};
