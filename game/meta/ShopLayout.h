#pragma once
// What the item shop and the equipment shop share: their tabs (ShopCategory), the grid
// their icons are placed in, and the handling of the icons' objects.
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "game/core/CustomizationCategory.h"
#include "game/core/CustomizationID.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class ShopIcon;
class Template;
class Text;
class Tween;
struct ShopElement;

// One tab of a shop.
struct ShopCategory {
    CustomizationCategory id = CustomizationCategory::BADGES;
    Ref<Button> categoryButton;
    SpritePtr activeSprite;
    SpritePtr unactiveSprite;
    Color backgroundColor = Color::White(); // of the icons' background while it is shown
    // The tab's face and caption, shown (active) or not: a solid face with light text against
    // a plain one with dark text, each pair readable at better than 4.5:1.
    Ref<Text> label;
    Color activeColor = Color::Hex(0x1864AB);
    Color activeTextColor = Color::White();
    Color inactiveColor = Color::Hex(0xE3EAF3);
    Color inactiveTextColor = Color::Hex(0x343A40);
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
// The tab's look: its active or inactive sprite, face colour and caption colour.
void PaintTab(Button& button, const ShopCategory& tab, bool active);
// Shows the tab `id` of `tabs`: the icons' background takes its colour and every tab is
// painted active or not.
void ShowTab(const std::vector<ShopCategory>& tabs, CustomizationCategory id, Image* background);
// Removes every icon under `parent`. The objects go at the end of the frame; until then
// they are inactive and renamed, so a lookup by the item's name finds only the new icon.
void ClearIcons(GameObject& parent);
// Places the icon number `index` of `grid.count` icons.
void PlaceIcon(GameObject& icon, const ShopIconGrid& grid, int index);
// The icon number `index` of `grid` for `element`, made from `iconTemplate` under `parent`:
// named after the item, placed, its button told its index, its two sprites and its owned
// flag set (banners and taps are the shop's). Null, with an error naming `shop`, when the
// template carries no ShopIcon.
ShopIcon* MakeIcon(Scene& scene, const Template& iconTemplate, GameObject& parent, const ShopIconGrid& grid, int index,
                   const ShopElement& element, const char* shop);
// Rebuilds the icons under `parent`, one per element, into `icons` (cleared first): each made
// by MakeIcon, an owned item showing its equipped banner when it is worn (else none), then
// handed to `setUp` with its button (null when it has none) for the shop's own banners and
// taps. Stops at the first icon that cannot be made; an error naming `shop` when the
// template or the parent is missing.
void BuildIcons(Scene* scene, const Template* iconTemplate, GameObject* parent, ShopIconGrid grid,
                const std::vector<ShopElement>& elements, const char* shop, std::vector<Ref<ShopIcon>>& icons,
                const std::function<void(ShopIcon& icon, Button* button, const ShopElement& element)>& setUp);
// The icon named after `id` among `icons`, or null.
ShopIcon* FindIcon(const std::vector<Ref<ShopIcon>>& icons, CustomizationID id);
// Slides the icons' panel to `toY` over `seconds` (from `hiddenY` first when `fromHidden`).
void SlidePanel(Tween& tween, RectTransform* area, float hiddenY, float toY, bool fromHidden, float seconds);
// The coins button: the extra-coins popup over the shop.
void OpenExtraCoins();
// Closing a shop: back to MENU, asking for the "shop" interstitial.
void CloseToMenu();
// The back button over a shop closes the extra-coins popup when it is open (true), else
// nothing (false: the shop closes itself).
bool CloseExtraCoinsPopup();
} // namespace ShopLayout
