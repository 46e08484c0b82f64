/*
 * Builds the enum and its name support from one list, so the two cannot drift apart.
 */
#pragma once
// The customization categories: the item shop's tabs (officer outfit) and the equipment
// shop's tabs (scanner, gate and bag scanner looks).
#include <cstdint>

#include "engine/core/EnumNames.h"

// These numbers are not the hundreds digit of a CustomizationID. HAT_POLICE is 203, and 203 / 100
// is 2, which is GLASSES here while HATS is 1. Only SUITS (4) and BAGSCANNERS (7) agree with their
// band, so a category has to come from an explicit mapping, not from a division.
#define CUSTOMIZATION_CATEGORY_LIST(X)                                                                                 \
    X(BADGES, 0)                                                                                                       \
    X(HATS, 1)                                                                                                         \
    X(GLASSES, 2)                                                                                                      \
    X(FACIALHAIR, 3)                                                                                                   \
    X(SUITS, 4)                                                                                                        \
    X(SCANNERS, 5)                                                                                                     \
    X(GATES, 6)                                                                                                        \
    X(BAGSCANNERS, 7)
enum class CustomizationCategory : int32_t { CUSTOMIZATION_CATEGORY_LIST(ENUM_MEMBER) };

NAMED_ENUM(CustomizationCategory, CUSTOMIZATION_CATEGORY_LIST);
#undef CUSTOMIZATION_CATEGORY_LIST
