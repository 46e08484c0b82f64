#pragma once
// One item of the shop catalogue: an officer outfit piece or an equipment look, with its
// price and its two icons. Ownership and wearing are not kept here but in the save store
// ("PlayerCustomization" / "IsPlayerCustomizationChosen" + the item number).
#include "engine/render/Sprite.h"
#include "game/core/CustomizationID.h"

struct ShopElement {
    CustomizationID custoId = CustomizationID::UNKNOWN;
    // Coins; an item priced 0 or less is won by watching a rewarded video.
    float price = 0.0f;
    SpritePtr iconNoBanner; // the icon without a banner frame
    SpritePtr iconBanner;   // the icon with room for a banner
    // Authored; ownership is decided by the save store, never by this flag.
    bool isUnlocked = false;
};
