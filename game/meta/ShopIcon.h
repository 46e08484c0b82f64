#pragma once
// One icon of the shops: the item's picture and at most one banner over it, which tells the
// item's state.
//
//   ShowPriceBanner(price)  for sale: the price banner with "$" + price
//   ShowRewardedBanner      won by watching a video
//   ShowEquippedBanner      owned and worn
//   ShowLockedBanner        not owned, and not for sale here (equipment looks)
//   HideBanner              owned, not worn: the bare picture
//
// Every banner state shows SpriteWithBanner in the icon; the bare state SpriteNoBanner.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Button;
class GameObject;
class Image;
class Text;

class ShopIcon : public Component {
public:
    // --- scene values (the icon template) ---------------------------------------------------
    Ref<GameObject> m_equippedBanner;
    Ref<GameObject> m_rewardedBanner;
    Ref<GameObject> m_priceBanner;
    Ref<GameObject> m_lockedBanner;
    Ref<Text> m_priceText;
    Ref<Button> m_iconButton;
    Ref<Image> m_iconImage; // the picture that shows the two sprites

    Button* GetButton() const;

    const SpritePtr& SpriteWithBanner() const { return m_spriteWithBanner; }
    void SetSpriteWithBanner(SpritePtr sprite) { m_spriteWithBanner = std::move(sprite); }
    const SpritePtr& SpriteNoBanner() const { return m_spriteNoBanner; }
    void SetSpriteNoBanner(SpritePtr sprite) { m_spriteNoBanner = std::move(sprite); }
    bool IsUnlocked() const { return m_isUnlocked; }
    void SetIsUnlocked(bool unlocked) { m_isUnlocked = unlocked; }

    void ShowPriceBanner(float priceValue);
    void ShowEquippedBanner();
    void ShowRewardedBanner();
    void ShowLockedBanner();
    void HideBanner();

    // Which banner is up (for the driver and tests): "price", "video", "equipped",
    // "locked" or "none".
    const char* BannerName() const;

private:
    void Show(GameObject* banner, const SpritePtr& sprite);

    SpritePtr m_spriteWithBanner;
    SpritePtr m_spriteNoBanner;
    bool m_isUnlocked = false;
};

// The item's place in its list, on the icon's button.
class ShopIconButton : public Component {
public:
    int ItemIDInSet() const { return m_itemIDInSet; }
    void SetItemIDInSet(int index) { m_itemIDInSet = index; }
    void ChooseSkin() {}

private:
    int m_itemIDInSet = 0;
};
