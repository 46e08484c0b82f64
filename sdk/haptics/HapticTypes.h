/*
 * Keeps names and values in one list macro and expands it twice, so the enum and what NAMED_ENUM
 * builds from it cannot drift apart.
 */
#pragma once
// The pattern haptics the package knows, in the package's order of values; their names are
// the package's own ("Failure", "LightImpact", ...).
#include <cstdint>

#include "engine/core/EnumNames.h"

// A new pattern needs a row here and a case in PatternRumble, which otherwise gives it the
// fallback rumble.
#define HAPTIC_TYPES_LIST(X)                                                                                           \
    X(Selection, 0)                                                                                                    \
    X(Success, 1)                                                                                                      \
    X(Warning, 2)                                                                                                      \
    X(Failure, 3)                                                                                                      \
    X(LightImpact, 4)                                                                                                  \
    X(MediumImpact, 5)                                                                                                 \
    X(HeavyImpact, 6)
enum class HapticTypes : int32_t { HAPTIC_TYPES_LIST(ENUM_MEMBER) };

// Needs the list macro still defined, so it must stay above the #undef.
NAMED_ENUM(HapticTypes, HAPTIC_TYPES_LIST);
#undef HAPTIC_TYPES_LIST
