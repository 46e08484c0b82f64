#pragma once
// The enumerations of the check-in level: suitcase colours, the two sides of a weight limit
// and whether a rule accepts or rejects what it names.
#include <cstdint>
#include <string>

#include "engine/core/EnumNames.h"

enum class LuggagesColors : int32_t {
    YELLOW = 0,
    GREEN = 1,
    PINK = 2,
    BLUE = 3,
    ORANGE = 4,
    BROWN = 5,
    PURPLE = 6,
    NONE = 100,
};

enum class WeightStatus : int32_t {
    MORE_THAN = 0, // acceptable when the weight is at least the limit
    LESS_THAN = 1, // acceptable when the weight is at most the limit
};

enum class ObjectiveStatus : int32_t {
    ACCEPT = 0,
    REJECT = 1,
};

template <>
struct EnumTable<LuggagesColors> {
    static constexpr std::pair<LuggagesColors, const char*> entries[] = {
        {LuggagesColors::YELLOW, "YELLOW"}, {LuggagesColors::GREEN, "GREEN"},   {LuggagesColors::PINK, "PINK"},
        {LuggagesColors::BLUE, "BLUE"},     {LuggagesColors::ORANGE, "ORANGE"}, {LuggagesColors::BROWN, "BROWN"},
        {LuggagesColors::PURPLE, "PURPLE"}, {LuggagesColors::NONE, "NONE"},
    };
};

template <>
struct EnumTable<WeightStatus> {
    static constexpr std::pair<WeightStatus, const char*> entries[] = {
        {WeightStatus::MORE_THAN, "MORE_THAN"},
        {WeightStatus::LESS_THAN, "LESS_THAN"},
    };
};

template <>
struct EnumTable<ObjectiveStatus> {
    static constexpr std::pair<ObjectiveStatus, const char*> entries[] = {
        {ObjectiveStatus::ACCEPT, "ACCEPT"},
        {ObjectiveStatus::REJECT, "REJECT"},
    };
};

namespace LuggageColorsExtensions {
// The translation id of a colour's name ("color_yellow", ...); empty for NONE and any other
// value.
inline std::string GetTranslationKey(LuggagesColors color)
{
    switch (color) {
    case LuggagesColors::YELLOW: return "color_yellow";
    case LuggagesColors::GREEN: return "color_green";
    case LuggagesColors::PINK: return "color_pink";
    case LuggagesColors::BLUE: return "color_blue";
    case LuggagesColors::ORANGE: return "color_orange";
    case LuggagesColors::BROWN: return "color_brown";
    case LuggagesColors::PURPLE: return "color_purple";
    default: return {};
    }
}
} // namespace LuggageColorsExtensions
