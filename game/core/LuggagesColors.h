#pragma once
// The enumerations of the check-in level: suitcase colours, the two sides of a weight limit
// and whether a rule accepts or rejects what it names.
#include <cstdint>
#include <string>

#include "engine/core/EnumNames.h"

#define LUGGAGES_COLORS_LIST(X)                                                                                        \
    X(YELLOW, 0)                                                                                                       \
    X(GREEN, 1)                                                                                                        \
    X(PINK, 2)                                                                                                         \
    X(BLUE, 3)                                                                                                         \
    X(ORANGE, 4)                                                                                                       \
    X(BROWN, 5)                                                                                                        \
    X(PURPLE, 6)                                                                                                       \
    X(NONE, 100)
enum class LuggagesColors : int32_t { LUGGAGES_COLORS_LIST(ENUM_MEMBER) };

#define WEIGHT_STATUS_LIST(X)                                                                                          \
    X(MORE_THAN, 0) /* acceptable when the weight is at least the limit */                                             \
    X(LESS_THAN, 1) /* acceptable when the weight is at most the limit */
enum class WeightStatus : int32_t { WEIGHT_STATUS_LIST(ENUM_MEMBER) };

#define OBJECTIVE_STATUS_LIST(X)                                                                                       \
    X(ACCEPT, 0)                                                                                                       \
    X(REJECT, 1)
enum class ObjectiveStatus : int32_t { OBJECTIVE_STATUS_LIST(ENUM_MEMBER) };

NAMED_ENUM(LuggagesColors, LUGGAGES_COLORS_LIST);
#undef LUGGAGES_COLORS_LIST

NAMED_ENUM(WeightStatus, WEIGHT_STATUS_LIST);
#undef WEIGHT_STATUS_LIST

NAMED_ENUM(ObjectiveStatus, OBJECTIVE_STATUS_LIST);
#undef OBJECTIVE_STATUS_LIST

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
