/*
 * Runs the equipment shop: one tab of looks at a time, a camera per tab, and a tap to install an
 * owned look. Awake, Open and the tab buttons all go through UpdateShownCategory, which paints the
 * tabs, switches the camera and hands the catalogue list to GenerateIcons. ShopLayout builds the
 * icon objects, and the callback given to it adds either the locked banner or the tap that leads
 * to EquipElement. Open registers the back-button handler and the money subscription; Close undoes
 * both.
 */
#include "game/meta/ShopCustoView.h"

#include "engine/core/Log.h"
#include "engine/platform/BackButton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/CameraManager.h"
#include "game/meta/InventoryCustomization.h"
#include "game/meta/ScreenServices.h"
#include "game/meta/ScreenText.h"
#include "game/meta/ShopData.h"
#include "game/meta/ShopIcon.h"

void ShopCustoView::Awake()
{
    AbstractView::Awake();
    m_currentIcons.clear();
    for (const ShopCategory& category : categories)
        if (Button* button = category.categoryButton.get()) {
            const CustomizationCategory id = category.id;
            button->onClick().AddListener([this, id] { UpdateShownCategory(id, true); });
        }
    // Builds the first tab's icons but leaves the camera alone; Open moves it.
    if (!categories.empty())
        UpdateShownCategory(categories.front().id, false);
}

void ShopCustoView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    // 0 means no handler is registered, so a second Open without a Close does not add another.
    if (m_backHandler == 0)
        m_backHandler = BackButton::Add([this] { return OnBackButton(); });
    if (!categories.empty())
        UpdateShownCategory(categories.front().id, true);
    if (GameManager* gm = GameManager::Instance(); gm && !m_moneySubscribed) {
        gm->OnMoneyUpdate.Subscribe(this, &ShopCustoView::UpdateCoinsDisplay);
        m_moneySubscribed = true;
    }
    SlidePanel(0.0f, true);
    UpdateCoinsDisplay();
}

void ShopCustoView::Close()
{
    AbstractView::Close();
    if (m_backHandler != 0)
        BackButton::Remove(m_backHandler);
    m_backHandler = 0;
    // Not from hidden: the slide starts wherever the panel is now, so closing halfway through the
    // opening does not make it jump.
    SlidePanel(kHiddenY, false);
    if (GameManager* gm = GameManager::Instance(); gm && m_moneySubscribed)
        gm->OnMoneyUpdate.Unsubscribe(this, &ShopCustoView::UpdateCoinsDisplay);
    m_moneySubscribed = false;
}

void ShopCustoView::SlidePanel(float toY, bool fromHidden)
{
    ShopLayout::SlidePanel(m_slideTween, m_shopArea.get(), kHiddenY, toY, fromHidden, kSlideSeconds);
}

void ShopCustoView::UpdateCoinsDisplay()
{
    const GameManager* gm = GameManager::Instance();
    if (Text* money = m_moneyText.get())
        money->SetText(MoneyText(gm ? gm->GetMoney() : 0.0f));
}

void ShopCustoView::UpdateShownCategory(CustomizationCategory category, bool camera)
{
    m_currentShownCategoryId = category;
    ShopLayout::ShowTab(categories, category, m_iconsBackground.get());
    const std::string* cameraName = nullptr;
    switch (category) {
    case CustomizationCategory::SCANNERS: cameraName = &m_scannerCameraName; break;
    case CustomizationCategory::GATES: cameraName = &m_gateCameraName; break;
    case CustomizationCategory::BAGSCANNERS: cameraName = &m_bagScannerCameraName; break;
    // Only the three equipment categories go further; for another one the tab is recorded and
    // painted, but the camera and icons stay as they were. Past the switch cameraName is therefore
    // never null.
    default: return;
    }
    if (camera)
        if (CameraManager* cameras = CameraManager::Instance())
            cameras->SwitchToVirtualCamera(*cameraName);
    if (m_shopData)
        GenerateIcons(m_shopData->List(category));
}

void ShopCustoView::GenerateIcons(const std::vector<ShopElement>& elements)
{
    ShopLayout::BuildIcons(scene(), m_iconTemplate, m_iconsParent.get(), m_iconGrid, elements, "ShopCustoView",
                           m_currentIcons, [this](ShopIcon& icon, Button* button, const ShopElement& element) {
                               // A locked icon gets its banner and no listener, so tapping it
                               // never reaches EquipElement.
                               if (!icon.IsUnlocked()) {
                                   icon.ShowLockedBanner();
                                   return;
                               }
                               // The element is copied into the listener because a tap comes long
                               // after this callback's reference has ended.
                               if (button)
                                   button->onClick().AddListener(
                                       [this, copy = element, at = &icon] { EquipElement(copy, at); });
                           });
}

void ShopCustoView::EquipElement(const ShopElement& element, ShopIcon* icon)
{
    if (icon)
        icon->ShowEquippedBanner();
    if (InventoryCustomization* inventory = InventoryCustomization::Instance())
        inventory->UpdateElement(element.custoId);
    else
        Log::Warning("[ShopCustoView] no InventoryCustomization in the scene; " + EnumName(element.custoId) +
                     " is not installed");
    // Drops the banner of the look worn before without rebuilding the tab; locked icons are
    // skipped because HideBanner would make them look owned.
    for (const Ref<ShopIcon>& other : m_currentIcons)
        if (ShopIcon* o = other.get(); o && o != icon && o->IsUnlocked())
            o->HideBanner();
}

void ShopCustoView::OnCloseButtonClick()
{
    // Drops only the references; the icon objects stay until the next BuildIcons clears the
    // parent.
    m_currentIcons.clear();
    ShopLayout::CloseToMenu();
}

void ShopCustoView::OnCoinsButtonClicked() { ShopLayout::OpenExtraCoins(); }

void ShopCustoView::ShowAll()
{
    for (const ShopCategory& category : categories)
        UpdateShownCategory(category.id, true);
}

ShopIcon* ShopCustoView::IconOf(CustomizationID id) const { return ShopLayout::FindIcon(m_currentIcons, id); }

bool ShopCustoView::OnBackButton()
{
    // A popup over the shop (the extra coins) goes first.
    if (!ShopLayout::CloseExtraCoinsPopup())
        OnCloseButtonClick();
    return true;
}

// Covers a view destroyed while still open: the handler captures this and must not outlive it.
// After a Close the id is 0, so nothing is removed twice.
void ShopCustoView::OnDestroy()
{
    if (m_backHandler != 0)
        BackButton::Remove(m_backHandler);
    m_backHandler = 0;
}
