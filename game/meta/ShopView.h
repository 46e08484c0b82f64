#pragma once
// The item shop (UIView::SHOP, opened for SHOP from the main menu): the officer's outfit by
// category (badges, hats, glasses, facial hair, suits), the officer model beside it wearing
// the result at once, and the male/female switch.
//
// An icon per item of the category shown, in catalogue order:
//   owned and worn          equipped banner   a tap wears it (again)
//   owned, not worn         no banner         a tap wears it
//   not owned, price > 0    price banner      a tap buys it: with enough coins the price is
//                                             spent, the item owned and worn, "item_bought"
//                                             logged; without, the extra-coins popup opens
//                                             and nothing changes
//   not owned, price <= 0   video banner      a tap asks for a rewarded video ("free_item",
//                                             detail: the item's id name) when one is ready;
//                                             the item is bought only when its reward comes
// While that video runs the icons and tabs take no taps; a failed or dismissed video gives
// them back and changes nothing.
//
// The facial-hair tab shows only while the officer is male; switching to female while it
// is shown moves to the tab before it (after it when it is the first). The money label
// counts to the money over one second and follows OnMoneyUpdate while the shop is open.
// The close button, and the phone's back button (Escape on the desktop) while the shop is
// open, go back to MENU and ask for the "shop" interstitial.
//
// Scene values are set by the screen's builder (game/scene/ShopScene.cpp).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/CustomizationCategory.h"
#include "game/meta/AbstractView.h"
#include "game/meta/ScreenServices.h"
#include "game/meta/ShopElement.h"
#include "game/meta/ShopLayout.h"

class Button;
class GameObject;
class Image;
class PlayerCustomization;
class RectTransform;
class ShopData;
class ShopIcon;
class Template;
class Text;

class ShopView : public AbstractView {
public:
    static constexpr const char* REWARD_ID = "free_item";
    static constexpr float kHiddenY = -1275.0f;
    static constexpr float kSlideSeconds = 0.75f;
    static constexpr float kCoinCountDuration = 1.0f;

    // --- scene values --------------------------------------------------------------------
    Ref<Text> m_moneyText;
    std::shared_ptr<const ShopData> m_shopData;
    Ref<RectTransform> m_shopArea;
    const Template* m_iconTemplate = nullptr;
    Ref<GameObject> m_iconsParent;
    Ref<Image> m_iconsBackground;
    Ref<GameObject> m_playerCharacter;
    std::vector<ShopCategory> categories;
    Ref<Image> m_genderButtonImg;
    SpritePtr m_maleLogoSprite;
    SpritePtr m_femaleLogoSprite;
    ShopIconGrid m_iconGrid;

    // --- run time ------------------------------------------------------------------------
    ShopElement m_elementOnRewarded;
    Ref<ShopIcon> m_shopIconOnRewarded;
    int m_currentMoney = 0;
    Ref<PlayerCustomization> m_playerCustoScript;
    CustomizationCategory m_currentShownCategoryId = CustomizationCategory::BADGES;
    std::vector<Ref<ShopIcon>> m_currentIcons;

    void Awake() override;
    void Open(std::any parameters) override;
    void Close() override;
    void OnDestroy() override;

    // --- handlers ----------------------------------------------------------------------------
    void SwitchSex();
    void OnCoinsButtonClicked();
    void OnCloseButtonClick();
    // Escape / the phone's back button while the shop is open: closes the extra-coins popup
    // over it if there is one, else the shop; ignored while a video of the shop runs.
    bool OnBackButton();
    // Shows every category in turn and ends on the last.
    void ShowAll();
    void OnRewardReceived(const std::string& id);
    void OnRewardFail(const std::string& id);

    // --- internal (public for the driver and tests) ----------------------------------------
    void UpdateShownCategory(CustomizationCategory category);
    void GenerateIcons(const std::vector<ShopElement>& elements);
    void UnlockElement(const ShopElement& element, ShopIcon* icon);
    void RewardedUnlock(const ShopElement& element, ShopIcon* icon);
    void EquipElement(const ShopElement& element, ShopIcon* icon);
    void UpdateCoinsDisplay();

    // The icon of an item among those shown, or null.
    ShopIcon* IconOf(CustomizationID id) const;
    // A rewarded video asked for by this shop has not reported its outcome yet.
    bool IsWaitingForVideo() const { return m_waitingForVideo; }

private:
    void ShowFacialHairTab(bool show);
    void SetTapsEnabled(bool enabled);
    void SlidePanel(float toY, bool fromHidden);
    const ShopCategory* FindCategory(CustomizationCategory id) const;

    Tween m_coinTween;
    Tween m_slideTween;
    ScreenServices::RewardLink m_rewards;
    bool m_moneySubscribed = false;
    int m_backHandler = 0;
    bool m_waitingForVideo = false;
};
