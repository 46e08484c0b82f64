/*
 * Holds the shared mechanics of the shop screens: painting tabs, building and placing icons,
 * sliding the panel and closing. BuildIcons is the centre: it clears the old objects, has MakeIcon
 * create, name and place each new one, sets the banner of owned items and then calls the shop's
 * setUp. These functions keep no state of their own; the icon list and the tween belong to the
 * caller. FindIcon relies on the names MakeIcon gives.
 */
#include "game/meta/ShopLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/meta/AbstractView.h"
#include "game/meta/ScreenServices.h"
#include "game/meta/ShopElement.h"
#include "game/meta/ShopIcon.h"

namespace ShopLayout {
void PaintTab(Button& button, const ShopCategory& tab, bool active)
{
    if (Image* image = button.GetComponent<Image>()) {
        image->SetSprite(active ? tab.activeSprite : tab.unactiveSprite);
        image->SetColor(active ? tab.activeColor : tab.inactiveColor);
    }
    if (Text* label = tab.label.get())
        label->SetColor(active ? tab.activeTextColor : tab.inactiveTextColor);
}

void ClearIcons(GameObject& parent)
{
    // Collected first, so the loop below does not depend on the child list staying unchanged while
    // its icons are destroyed.
    std::vector<GameObject*> old;
    for (const auto& child : parent.children())
        old.push_back(child.get());
    for (GameObject* icon : old) {
        icon->SetActive(false);
        icon->SetName(icon->name() + " (removed)");
        Destroy(icon);
    }
}

// With the default cell sizes and 6 icons in 4 columns, index 5 falls in row 1, column 1. That row
// holds min(4, 6 - 4) = 2 icons, so x = (1 - 0.5) * 240 = 120 and y = -20 - 250 = -270; index 4
// mirrors it at x = -120.
void PlaceIcon(GameObject& icon, const ShopIconGrid& grid, int index)
{
    // At least one column, since the divisions below would fail on 0.
    const int columns = std::max(1, grid.columns);
    const int row = index / columns;
    const int column = index % columns;
    // Counts the icon itself even if grid.count is too small, so inRow is never below 1.
    const int total = std::max(grid.count, index + 1);
    const int inRow = std::min(columns, total - row * columns);
    RectTransform* rt = RectTransform::Of(&icon);
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * grid.cellWidth;
    // One setter, so the icon is laid out once.
    rt->SetLayout({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, rt->sizeDelta(),
                  {x, -grid.top - static_cast<float>(row) * grid.cellHeight});
}

void ShowTab(const std::vector<ShopCategory>& tabs, CustomizationCategory id, Image* background)
{
    for (const ShopCategory& tab : tabs) {
        if (tab.id == id && background)
            background->SetColor(tab.backgroundColor);
        if (Button* button = tab.categoryButton.get())
            PaintTab(*button, tab, tab.id == id);
    }
}

ShopIcon* MakeIcon(Scene& scene, const Template& iconTemplate, GameObject& parent, const ShopIconGrid& grid, int index,
                   const ShopElement& element, const char* shop)
{
    GameObject* object = scene.Instantiate(iconTemplate, &parent);
    object->SetName(EnumName(element.custoId));
    PlaceIcon(*object, grid, index);
    ShopIcon* icon = object->GetComponent<ShopIcon>();
    if (!icon) {
        Log::Error(std::string("[") + shop + "] the icon template carries no ShopIcon");
        return nullptr;
    }
    if (ShopIconButton* button = object->GetComponentInChildren<ShopIconButton>(true))
        button->SetItemIDInSet(index);
    icon->SetSpriteNoBanner(element.iconNoBanner);
    icon->SetSpriteWithBanner(element.iconBanner);
    // Read from the save store at build time; the flag is not refreshed here until the icons are
    // rebuilt.
    icon->SetIsUnlocked(SaveManager::GetCustomizationUnlockStatus(element.custoId));
    return icon;
}

void BuildIcons(Scene* scene, const Template* iconTemplate, GameObject* parent, ShopIconGrid grid,
                const std::vector<ShopElement>& elements, const char* shop, std::vector<Ref<ShopIcon>>& icons,
                const std::function<void(ShopIcon& icon, Button* button, const ShopElement& element)>& setUp)
{
    // Cleared before the checks, so a failed build leaves no references to earlier icons.
    icons.clear();
    if (!parent || !scene || !iconTemplate) {
        Log::Error(std::string("[") + shop + "] the icon template or the icons' parent is missing; no icon built");
        return;
    }
    ClearIcons(*parent);
    // grid is a by-value copy, so the count set here does not reach the caller's grid.
    grid.count = static_cast<int>(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ShopElement& element = elements[i];
        ShopIcon* icon = MakeIcon(*scene, *iconTemplate, *parent, grid, static_cast<int>(i), element, shop);
        if (!icon)
            return;
        // An item not owned gets no banner here; setUp has to choose one.
        if (icon->IsUnlocked()) {
            if (SaveManager::GetIsCustomizationChosen(element.custoId))
                icon->ShowEquippedBanner();
            else
                icon->HideBanner();
        }
        // setUp runs before the icon joins the list, so FindIcon on that list cannot find it from
        // inside the callback.
        setUp(*icon, icon->GetButton(), element);
        icons.emplace_back(icon);
    }
}

ShopIcon* FindIcon(const std::vector<Ref<ShopIcon>>& icons, CustomizationID id)
{
    for (const Ref<ShopIcon>& icon : icons)
        if (ShopIcon* i = icon.get(); i && i->gameObject()->name() == EnumName(id))
            return i;
    return nullptr;
}

void SlidePanel(Tween& tween, RectTransform* area, float hiddenY, float toY, bool fromHidden, float seconds)
{
    if (!area)
        return;
    // Stops a slide still running before the position is set, or two tweens would move the same
    // panel.
    tween.Kill();
    if (fromHidden)
        area->SetAnchoredPosition({0.0f, hiddenY});
    tween = Tweens::To([area] { return area->anchoredPosition(); },
                       [area](glm::vec2 p) { area->SetAnchoredPosition(p); }, glm::vec2(0.0f, toY), seconds)
                .SetTarget(area);
}

void OpenExtraCoins()
{
    if (UIManager* router = UIManager::Instance())
        router->OpenViewAdditive(UIView::EXTRA_COINS_POPUP);
}

void CloseToMenu()
{
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(GameState::MENU);
    // Asked for whether or not a StateManager exists, and after the state change.
    ScreenServices::Current().ShowInterstitial("shop");
}

// The result steers the caller: ShopCustoView closes the shop itself only on false, so one press
// never closes both.
bool CloseExtraCoinsPopup()
{
    UIManager* router = UIManager::Instance();
    if (router && router->GetView(UIView::EXTRA_COINS_POPUP) &&
        router->GetView(UIView::EXTRA_COINS_POPUP)->IsOpened()) {
        router->CloseView(UIView::EXTRA_COINS_POPUP);
        return true;
    }
    return false;
}
} // namespace ShopLayout
