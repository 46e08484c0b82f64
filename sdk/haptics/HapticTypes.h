#pragma once
// The pattern haptics the package knows, in the package's order of values; their names are
// the package's own ("Failure", "LightImpact", ...).
#include <cstdint>

#include "engine/core/EnumNames.h"

enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

template <>
struct EnumTable<HapticTypes> {
    static constexpr std::pair<HapticTypes, const char*> entries[] = {
        {HapticTypes::Selection, "Selection"},
        {HapticTypes::Success, "Success"},
        {HapticTypes::Warning, "Warning"},
        {HapticTypes::Failure, "Failure"},
        {HapticTypes::LightImpact, "LightImpact"},
        {HapticTypes::MediumImpact, "MediumImpact"},
        {HapticTypes::HeavyImpact, "HeavyImpact"},
    };
};
