/*
 * Draws an icon's state by switching banner objects and swapping the picture between two sprites.
 * The public banner methods all end in the private Show, which keeps at most one banner active;
 * BannerName reads the state back from the objects, not from a stored value.
 */
#include "game/meta/ShopIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/ScreenText.h"

Button* ShopIcon::GetButton() const { return m_iconButton.get(); }

// Comparing each banner with the wanted one turns the others off in the same pass; a null banner
// matches none, so all go off.
void ShopIcon::Show(GameObject* banner, const SpritePtr& sprite)
{
    for (const Ref<GameObject>* b : {&m_equippedBanner, &m_rewardedBanner, &m_priceBanner, &m_lockedBanner})
        if (GameObject* o = b->get())
            o->SetActive(o == banner);
    if (Image* image = m_iconImage.get())
        image->SetSprite(sprite);
}

void ShopIcon::ShowPriceBanner(float priceValue)
{
    if (Text* price = m_priceText.get())
        price->SetText(MoneyText(priceValue));
    Show(m_priceBanner.get(), m_spriteWithBanner);
}

void ShopIcon::ShowEquippedBanner() { Show(m_equippedBanner.get(), m_spriteWithBanner); }
void ShopIcon::ShowRewardedBanner() { Show(m_rewardedBanner.get(), m_spriteWithBanner); }
void ShopIcon::ShowLockedBanner() { Show(m_lockedBanner.get(), m_spriteWithBanner); }
void ShopIcon::HideBanner() { Show(nullptr, m_spriteNoBanner); }

const char* ShopIcon::BannerName() const
{
    auto up = [](const Ref<GameObject>& banner) {
        const GameObject* o = banner.get();
        return o && o->activeSelf();
    };
    if (up(m_priceBanner))
        return "price";
    if (up(m_rewardedBanner))
        return "video";
    if (up(m_equippedBanner))
        return "equipped";
    if (up(m_lockedBanner))
        return "locked";
    return "none";
}
