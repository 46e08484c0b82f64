#pragma once
// What the item shop and the equipment shop share: their tabs (ShopCategory), the grid
// their icons are placed in, and the handling of the icons' objects.
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "game/core/CustomizationCategory.h"

class Button;
class GameObject;

// One tab of a shop.
struct ShopCategory {
    CustomizationCategory id = CustomizationCategory::BADGES;
    Ref<Button> categoryButton;
    SpritePtr activeSprite;
    SpritePtr unactiveSprite;
    Color backgroundColor = Color::White(); // of the icons' background while it is shown
};

// Where the icons of a shop go in their parent: a grid filled row by row from the top,
// each row centred horizontally.
struct ShopIconGrid {
    int columns = 4;
    float cellWidth = 240.0f;
    float cellHeight = 250.0f;
    float top = 20.0f; // from the parent's top edge to the first row
    int count = 0;     // icons in the grid (the last row is centred on its own icons)
};

namespace ShopLayout {
// The tab's look: its active or inactive sprite, the inactive one dimmed.
void PaintTab(Button& button, const ShopCategory& tab, bool active);
// Removes every icon under `parent`. The objects go at the end of the frame; until then
// they are inactive and renamed, so a lookup by the item's name finds only the new icon.
void ClearIcons(GameObject& parent);
// Places the icon number `index` of `grid.count` icons.
void PlaceIcon(GameObject& icon, const ShopIconGrid& grid, int index);
} // namespace ShopLayout
