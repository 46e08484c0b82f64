#pragma once
// The level asset of a check-in level: up to three rules and the suitcases in the order in
// which they come to the scale.
//
// Rules (each optional):
//   destination  levelDestination (NONE: no rule); destinationStatus ACCEPT: only suitcases
//                going there are acceptable, REJECT: suitcases going there are not
//   colour       luggagesColor (NONE: no rule): only suitcases of that colour are acceptable
//   weight       maxWeight (0 or less: no rule); LESS_THAN: at most maxWeight, MORE_THAN: at
//                least maxWeight
// A suitcase is acceptable when it satisfies every rule.
//
// Each suitcase says which rules it satisfies; its actual colour, destination and weight are
// drawn when the level loads (LuggagesCheckLevelManager::SetLuggageData).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Destination.h"
#include "game/core/LevelData.h"
#include "game/core/LuggagesColors.h"

class LevelKindRegistry;

struct LuggageData {
    std::string name;                              // label for the level designer
    bool correctDestination = true;                // satisfies the destination rule
    bool randomColor = true;                       // colour drawn among the colours other than the rule's
    LuggagesColors color = LuggagesColors::YELLOW; // the colour when randomColor is false
    bool hasCorrectWeight = true;                  // satisfies the weight rule
    bool isCorrectSize = true;                     // carried; no rule reads it
};

class LuggageCheckLevelData : public LevelData {
public:
    static constexpr int kIntType = LevelKind::LuggageCheck;
    static constexpr std::string_view kClassName = "LuggageCheckLevelData";

    int GetIntType() const override { return kIntType; }
    std::string_view ClassName() const override { return kClassName; }

    Destination levelDestination = Destination::NONE;
    ObjectiveStatus destinationStatus = ObjectiveStatus::ACCEPT;
    LuggagesColors luggagesColor = LuggagesColors::NONE;
    ObjectiveStatus colorStatus = ObjectiveStatus::ACCEPT; // carried; the colour rule always accepts only its colour
    int maxWeight = 0;                                     // kilograms
    WeightStatus weightStatus = WeightStatus::MORE_THAN;
    int maxSize = 0; // carried; no rule reads sizes
    // The suitcases in scale order; an empty entry is skipped and not counted.
    std::vector<std::optional<LuggageData>> luggagesList;

    bool HasDestinationRule() const { return levelDestination != Destination::NONE; }
    bool HasColorRule() const { return luggagesColor != LuggagesColors::NONE; }
    bool HasWeightRule() const { return maxWeight > 0; }
    // Whether suitcase `d` must show a destination other than levelDestination.
    bool NeedsOtherDestination(const LuggageData& d) const
    {
        return (destinationStatus == ObjectiveStatus::ACCEPT && !d.correctDestination) ||
               (destinationStatus == ObjectiveStatus::REJECT && d.correctDestination);
    }
};

// Adds the "LuggageCheckLevelData" kind (code 0) and its content loader to `registry`.
void RegisterLuggageCheckLevelKind(LevelKindRegistry& registry);
