#pragma once
// One entry of the unlock list: a piece of equipment (a scanner, gate or bag scanner look)
// or a sum of coins, reached after `miniGamesToUnlock` more finished levels.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/render/Sprite.h"
#include "game/core/CustomizationID.h"

#define UNLOCK_TYPE_LIST(X)                                                                                            \
    X(Scanner, 0)                                                                                                      \
    X(Gate, 1)                                                                                                         \
    X(BagScanner, 2)                                                                                                   \
    X(Coin, 3)
enum class UnlockType : int32_t { UNLOCK_TYPE_LIST(ENUM_MEMBER) };

NAMED_ENUM(UnlockType, UNLOCK_TYPE_LIST);
#undef UNLOCK_TYPE_LIST

struct UnlockData {
    std::string name; // designer's label
    UnlockType type = UnlockType::Coin;
    CustomizationID itemID = CustomizationID::UNKNOWN; // item kinds only
    SpritePtr itemSprite;
    int coinsToGain = 0;       // Coin only
    int miniGamesToUnlock = 1; // from the previous entry to this one

    // Every kind but Coin names an item.
    bool ShowItemId() const { return type != UnlockType::Coin; }
};

// The unlock kind an equipment look belongs to by its number band (gates 5xx, body scanners
// 6xx, bag scanners 7xx); none for outfit items and UNKNOWN.
std::optional<UnlockType> UnlockTypeOfItem(CustomizationID id);
