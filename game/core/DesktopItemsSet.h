#pragma once
// The officer's desk items (data/desktop_items.json). Configuration only: nothing in the
// game reads it yet. `item` names the desk object's template for the scene assembly.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

struct DesktopItem {
    std::string item; // template name
    int itemID = 0;
    SpritePtr shopIcon;
    bool isUnlocked = false;
};

struct DesktopItemsSet {
    std::vector<DesktopItem> PlayerDesktopItems;
};
