#pragma once
// One entry of the unlock list: a piece of equipment (a scanner, gate or bag scanner look)
// or a sum of coins, reached after `miniGamesToUnlock` more finished levels.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/render/Sprite.h"
#include "game/core/CustomizationID.h"

enum class UnlockType : int32_t {
    Scanner = 0,
    Gate = 1,
    BagScanner = 2,
    Coin = 3,
};

template <>
struct EnumTable<UnlockType> {
    static constexpr std::pair<UnlockType, const char*> entries[] = {
        {UnlockType::Scanner, "Scanner"},
        {UnlockType::Gate, "Gate"},
        {UnlockType::BagScanner, "BagScanner"},
        {UnlockType::Coin, "Coin"},
    };
};

struct UnlockData {
    std::string name;                                 // designer's label
    UnlockType type = UnlockType::Coin;
    CustomizationID itemID = CustomizationID::UNKNOWN; // item kinds only
    SpritePtr itemSprite;
    int coinsToGain = 0;                              // Coin only
    int miniGamesToUnlock = 1;                        // from the previous entry to this one

    // Every kind but Coin names an item.
    bool ShowItemId() const { return type != UnlockType::Coin; }
};

// The unlock kind an equipment look belongs to by its number band (gates 5xx, body scanners
// 6xx, bag scanners 7xx); none for outfit items and UNKNOWN.
std::optional<UnlockType> UnlockTypeOfItem(CustomizationID id);
