/*
 * Reads a passenger level from JSON into a PassengerLevelData, one record per passenger in file
 * order. Each record is checked as it is read, so the first bad passenger stops the load. The
 * registration function at the end ties this loader to its class name and kind code, which is how
 * the registry reaches it.
 */
#include "game/core/PassengerLevelData.h"

#include "game/core/ContentJson.h"
#include "game/core/LevelKindRegistry.h"

namespace {

// The context goes unused because the file holds only counts and labels: no bag, template, colour
// or destination is named here that could be looked up. The parameter stays so that the function
// fits the registry's Loader type.
std::unique_ptr<LevelData> LoadPassengerLevel(const Resources::JsonReader& json, const LevelLoadContext& /*context*/)
{
    using namespace ContentJson;
    RequireObject(json, "PassengerLevelData", {"type", "passengersObjects"});
    auto level = std::make_unique<PassengerLevelData>();

    // A level without passengers would never end: nobody is ever judged.
    const JsonReader passengers = json.At("passengersObjects");
    const std::size_t count = passengers.Size();
    // Counts entries, whatever they contain: a passenger with 0 valid and 0 rejected objects is
    // enough to pass.
    if (count == 0)
        passengers.Fail("expected at least one passenger");
    for (std::size_t i = 0; i < count; ++i) {
        const JsonReader entry = passengers.At(i);
        RequireObject(entry, "ObjectsParameters", {"name", "nbValid", "nbRejected"});
        // A fresh record for each entry, so nothing carries over from the previous passenger and p
        // can be moved from at the end of the loop.
        ObjectsParameters p;
        p.name = entry.Has("name") ? ReadString(entry, "name", true) : std::string();
        // Both counts default to 0 and may not be negative; a negative one could otherwise hide an
        // excess in the sum tested below.
        p.nbValid = ReadInt(entry, "nbValid", 0, NumberRange::AtLeast(0));
        p.nbRejected = ReadInt(entry, "nbRejected", 0, NumberRange::AtLeast(0));
        // The limit is on the sum, since authorized and forbidden objects share the same body
        // locations: 4 valid and 3 rejected make 7 and pass, 5 and 3 make 8 and fail. Neither
        // count has an upper limit of its own.
        if (p.nbValid + p.nbRejected > PassengerLevelData::kMaxObjectsPerPassenger)
            entry.Fail("expected at most " + std::to_string(PassengerLevelData::kMaxObjectsPerPassenger) +
                       " hidden objects, one per body location (nbValid " + std::to_string(p.nbValid) +
                       " + nbRejected " + std::to_string(p.nbRejected) + ")");
        level->passengersObjects.push_back(std::move(p));
    }
    return level;
}

} // namespace

// LoadPassengerLevel is local to this file, so registering it here is what makes it reachable from
// outside. Calling this twice on one registry just replaces the entry.
void RegisterPassengerLevelKind(LevelKindRegistry& registry)
{
    registry.Register(std::string(PassengerLevelData::kClassName), PassengerLevelData::kIntType, LoadPassengerLevel);
}
