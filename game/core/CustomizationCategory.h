#pragma once
// The customization categories: the item shop's tabs (officer outfit) and the equipment
// shop's tabs (scanner, gate and bag scanner looks).
#include <cstdint>

#include "engine/core/EnumNames.h"

enum class CustomizationCategory : int32_t {
    BADGES = 0,
    HATS = 1,
    GLASSES = 2,
    FACIALHAIR = 3,
    SUITS = 4,
    SCANNERS = 5,
    GATES = 6,
    BAGSCANNERS = 7,
};

template <>
struct EnumTable<CustomizationCategory> {
    static constexpr std::pair<CustomizationCategory, const char*> entries[] = {
        {CustomizationCategory::BADGES, "BADGES"},
        {CustomizationCategory::HATS, "HATS"},
        {CustomizationCategory::GLASSES, "GLASSES"},
        {CustomizationCategory::FACIALHAIR, "FACIALHAIR"},
        {CustomizationCategory::SUITS, "SUITS"},
        {CustomizationCategory::SCANNERS, "SCANNERS"},
        {CustomizationCategory::GATES, "GATES"},
        {CustomizationCategory::BAGSCANNERS, "BAGSCANNERS"},
    };
};
