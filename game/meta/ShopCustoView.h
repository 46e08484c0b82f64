#pragma once
// The equipment shop (UIView::SHOP_CUSTO, opened for SHOP_CUSTO from the main menu): the
// looks of the body scanners, gates and bag scanners, one tab each, while the camera frames
// the piece of equipment of the tab shown. Looks are won through the unlock progression,
// never bought here: an owned look shows the equipped banner when installed (no banner
// otherwise) and a tap installs it (InventoryCustomization, which dresses the levels); a
// look not owned shows the locked banner and takes no tap.
//
// Tabs: SCANNERS (m_scannerCameraName), GATES (m_gateCameraName), BAGSCANNERS
// (m_bagScannerCameraName). Opening shows the first tab and moves the camera to it; the
// money label is written at once and follows OnMoneyUpdate while the shop is open. The close
// button, and the phone's back button (Escape on the desktop) while the shop is open, go
// back to MENU and ask for the "shop" interstitial.
//
// Scene values are set by the screen's builder (game/scene/ShopScene.cpp).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/meta/AbstractView.h"
#include "game/meta/ShopElement.h"
#include "game/meta/ShopLayout.h"

class GameObject;
class Image;
class RectTransform;
class ShopData;
class ShopIcon;
class Template;
class Text;

class ShopCustoView : public AbstractView {
public:
    static constexpr float kHiddenY = -1275.0f;
    static constexpr float kSlideSeconds = 0.75f;

    // --- scene values --------------------------------------------------------------------
    Ref<Text> m_moneyText;
    std::shared_ptr<const ShopData> m_shopData;
    Ref<RectTransform> m_shopArea;
    const Template* m_iconTemplate = nullptr;
    Ref<GameObject> m_iconsParent;
    Ref<Image> m_iconsBackground;
    std::vector<ShopCategory> categories;
    std::string m_scannerCameraName;
    std::string m_gateCameraName;
    std::string m_bagScannerCameraName;
    ShopIconGrid m_iconGrid;

    // --- run time ------------------------------------------------------------------------
    std::vector<Ref<ShopIcon>> m_currentIcons;
    CustomizationCategory m_currentShownCategoryId = CustomizationCategory::SCANNERS;

    void Awake() override;
    void Open(std::any parameters) override;
    void Close() override;
    void OnDestroy() override;

    // --- handlers ----------------------------------------------------------------------------
    void OnCloseButtonClick();
    // Escape / the phone's back button while the shop is open: closes the extra-coins popup
    // over it if there is one, else the shop.
    bool OnBackButton();
    void OnCoinsButtonClicked();
    // Shows every tab in turn (moving the camera) and ends on the last.
    void ShowAll();

    // --- internal (public for the driver and tests) ----------------------------------------
    void UpdateShownCategory(CustomizationCategory category, bool camera);
    void GenerateIcons(const std::vector<ShopElement>& elements);
    void EquipElement(const ShopElement& element, ShopIcon* icon);
    void UpdateCoinsDisplay();

    // The icon of a look among those shown, or null.
    ShopIcon* IconOf(CustomizationID id) const;

private:
    void SlidePanel(float toY, bool fromHidden);

    Tween m_slideTween;
    bool m_moneySubscribed = false;
    int m_backHandler = 0;
};
