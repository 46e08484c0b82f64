#pragma once
// The level asset of a passenger level: one entry per passenger of the queue, in queue
// order, each telling how many authorized and forbidden objects hide on that passenger.
// Which objects are forbidden is the game data's rejectedArticles; the objects themselves
// are drawn from the scene's article catalogue when the passenger is called.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/LevelData.h"

class LevelKindRegistry;

// One passenger of a level.
struct ObjectsParameters {
    std::string name;   // a label for the designer; the VIP passenger's record is "vip"
    int nbValid = 0;    // authorized objects hidden on the passenger
    int nbRejected = 0; // forbidden objects hidden on the passenger
};

class PassengerLevelData : public LevelData {
public:
    static constexpr int kIntType = LevelKind::Passenger;
    static constexpr std::string_view kClassName = "PassengerLevelData";
    // A passenger carries at most one object per body location that takes objects.
    static constexpr int kMaxObjectsPerPassenger = 7;

    int GetIntType() const override { return kIntType; }
    std::string_view ClassName() const override { return kClassName; }

    std::vector<ObjectsParameters> passengersObjects;
};

// Adds the "PassengerLevelData" kind (code 2) and its content loader to `registry`.
void RegisterPassengerLevelKind(LevelKindRegistry& registry);
