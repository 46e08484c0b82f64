/*
 * Runs the item shop: shows the items of one tab at a time, lets the player buy, earn by video or
 * wear them, and dresses the officer model. Opening slides the panel in and connects the back
 * button, the reward callbacks and the money event, and Close releases them. A tab tap goes
 * through UpdateShownCategory to GenerateIcons, which gives each icon's button the action that
 * fits its item. Buying and rewards both end in UnlockElement, which then wears the item through
 * EquipElement. One flag, m_waitingForVideo, spans a rewarded video from request to outcome and
 * holds back taps, the sex switch and the back button.
 */
#include "game/meta/ShopView.h"

#include <cmath>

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
#include "game/meta/PlayerCustomization.h"
#include "game/meta/ScreenText.h"
#include "game/meta/ShopData.h"
#include "game/meta/ShopIcon.h"
#include "game/meta/ShopLayout.h"

namespace {
// With no GameManager the player counts as having 0 coins, so the label can still be written.
float Money()
{
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetMoney() : 0.0f;
}

// Decides which tabs have items to list here. UpdateShownCategory builds icons for these five
// categories and no others.
bool IsOutfit(CustomizationCategory c)
{
    return c == CustomizationCategory::BADGES || c == CustomizationCategory::HATS ||
           c == CustomizationCategory::GLASSES || c == CustomizationCategory::FACIALHAIR ||
           c == CustomizationCategory::SUITS;
}
} // namespace

void ShopView::Awake()
{
    AbstractView::Awake();
    if (GameObject* character = m_playerCharacter.get())
        m_playerCustoScript = character->GetComponentInChildren<PlayerCustomization>(true);
    if (!m_playerCustoScript)
        Log::Warning("[ShopView] the officer model has no PlayerCustomization; the shop dresses nobody");
    m_currentIcons.clear();
    // The counter works in whole coins with the fraction cut off, so 12.9 becomes 12.
    m_currentMoney = static_cast<int>(std::trunc(Money()));
    for (const ShopCategory& category : categories)
        if (Button* button = category.categoryButton.get()) {
            // The id is copied so that the listener does not depend on the element of categories
            // staying where it is.
            const CustomizationCategory id = category.id;
            button->onClick().AddListener([this, id] { UpdateShownCategory(id); });
        }
    // The button shows the sex a tap would switch to, so a male officer gets the female logo.
    // SwitchSex keeps the same rule.
    if (Image* gender = m_genderButtonImg.get())
        gender->SetSprite(PlayerCustomization::IsMale() ? m_femaleLogoSprite : m_maleLogoSprite);
    if (!categories.empty())
        UpdateShownCategory(categories.front().id);
}

void ShopView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    // Zero means no handler is registered. The test keeps a second Open without a Close from
    // adding another one.
    if (m_backHandler == 0)
        m_backHandler = BackButton::Add([this] { return OnBackButton(); });
    // The close button empties m_currentIcons, so each opening builds the first tab again instead
    // of relying on the icons of the last visit.
    if (!categories.empty())
        UpdateShownCategory(categories.front().id);
    SlidePanel(0.0f, true);
    if (Text* money = m_moneyText.get())
        money->SetText(MoneyText(Money()));
    // Both outcomes without a reward lead to OnRewardFail, since either way the taps come back and
    // nothing is bought.
    m_rewards = ScreenServices::Current().ListenToRewards({[this](const std::string& id) { OnRewardReceived(id); },
                                                           [this](const std::string& id) { OnRewardFail(id); },
                                                           [this](const std::string& id) { OnRewardFail(id); }});
    // The sex is read at each opening, so the tab is right even if it changed while the shop was
    // closed.
    ShowFacialHairTab(PlayerCustomization::IsMale());
    // The flag keeps the subscription single when Open is called twice. Close tests it before it
    // unsubscribes.
    if (GameManager* gm = GameManager::Instance(); gm && !m_moneySubscribed) {
        gm->OnMoneyUpdate.Subscribe(this, &ShopView::UpdateCoinsDisplay);
        m_moneySubscribed = true;
    }
}

void ShopView::Close()
{
    AbstractView::Close();
    if (m_backHandler != 0)
        BackButton::Remove(m_backHandler);
    m_backHandler = 0;
    SlidePanel(kHiddenY, false);
    if (GameManager* gm = GameManager::Instance(); gm && m_moneySubscribed)
        gm->OnMoneyUpdate.Unsubscribe(this, &ShopView::UpdateCoinsDisplay);
    m_moneySubscribed = false;
    m_rewards.Disconnect();
    // A video still running when the shop closes cannot be heard any more.
    if (m_waitingForVideo)
        SetTapsEnabled(true);
}

// Both directions share m_slideTween, so ShopLayout is handed the slide of the last call along
// with the new one. Opening asks to start from kHiddenY, closing does not.
void ShopView::SlidePanel(float toY, bool fromHidden)
{
    ShopLayout::SlidePanel(m_slideTween, m_shopArea.get(), kHiddenY, toY, fromHidden, kSlideSeconds);
}

void ShopView::UpdateCoinsDisplay()
{
    auto writeMoney = [this] {
        if (Text* money = m_moneyText.get())
            money->SetText(MoneyText(Money()));
    };
    writeMoney();
    // The previous count is ended first, or two tweens would write m_currentMoney at once when
    // money changes twice within a second.
    m_coinTween.Kill();
    m_coinTween = Tweens::To([this] { return m_currentMoney; }, [this](int v) { m_currentMoney = v; },
                             static_cast<int>(std::trunc(Money())), kCoinCountDuration)
                      .OnUpdate(writeMoney)
                      .SetTarget(this);
}

// Returns the first match as a pointer into categories, so it must not be kept across a change of
// that vector. Null means the shop has no such tab.
const ShopCategory* ShopView::FindCategory(CustomizationCategory id) const
{
    for (const ShopCategory& category : categories)
        if (category.id == id)
            return &category;
    return nullptr;
}

// Records the shown tab, which SwitchSex reads later, and then marks it. A category outside the
// outfit, or a shop with no catalogue, leaves m_currentIcons as it was.
void ShopView::UpdateShownCategory(CustomizationCategory category)
{
    m_currentShownCategoryId = category;
    ShopLayout::ShowTab(categories, category, m_iconsBackground.get());
    if (IsOutfit(category) && m_shopData)
        GenerateIcons(m_shopData->List(category));
}

void ShopView::GenerateIcons(const std::vector<ShopElement>& elements)
{
    // Read once for the whole batch. SetTapsEnabled reaches only icons that exist when it is
    // called, so icons built during a video must start disabled on their own.
    const bool waiting = m_waitingForVideo;
    ShopLayout::BuildIcons(
        scene(), m_iconTemplate, m_iconsParent.get(), m_iconGrid, elements, "ShopView", m_currentIcons,
        [this, waiting](ShopIcon& icon, Button* button, const ShopElement& element) {
            // Each listener keeps its own copy of the element, so it does not depend on the list
            // passed in. The icon is held as a plain pointer.
            ShopIcon* at = &icon;
            if (icon.IsUnlocked()) {
                if (button)
                    button->onClick().AddListener([this, copy = element, at] { EquipElement(copy, at); });
            } else if (element.price > 0.0f) {
                // Ownership is tested before price, so an owned item shows no price whatever it
                // costs. Of the items not owned, a price of 250 leads here and a price of 0 leads
                // to the video.
                icon.ShowPriceBanner(element.price);
                if (button)
                    button->onClick().AddListener([this, copy = element, at] { UnlockElement(copy, at); });
            } else {
                icon.ShowRewardedBanner();
                if (button)
                    button->onClick().AddListener([this, copy = element, at] { RewardedUnlock(copy, at); });
            }
            if (button && waiting)
                button->SetInteractable(false);
        });
}

// Serves both coin purchases and video rewards. A rewarded item has a price of 0 or less, so it
// passes the money test with any balance that is not negative. The icon may be null: the item is
// then still saved as owned and worn.
void ShopView::UnlockElement(const ShopElement& element, ShopIcon* icon)
{
    GameManager* gm = GameManager::Instance();
    // A price equal to the balance is accepted: 100 coins buy an item for 100, while 99 open the
    // popup and change nothing.
    if (!gm || element.price > gm->GetMoney()) {
        if (UIManager* router = UIManager::Instance())
            router->OpenViewAdditive(UIView::EXTRA_COINS_POPUP);
        return;
    }
    gm->SpendMoney(element.price);
    SaveManager::SetCustomizationUnlocked(element.custoId);
    if (icon)
        icon->SetIsUnlocked(true);
    EquipElement(element, icon);
    if (Button* button = icon ? icon->GetButton() : nullptr) {
        button->onClick().RemoveAllListeners();
        const ShopElement copy = element;
        button->onClick().AddListener([this, copy, icon] { EquipElement(copy, icon); });
    }
    ScreenServices::Current().LogCustomEvent("item_bought", false, {{"item_id", EnumName(element.custoId)}});
}

// Wears an item without checking that it is owned, so callers must do that first.
void ShopView::EquipElement(const ShopElement& element, ShopIcon* icon)
{
    if (icon)
        icon->ShowEquippedBanner();
    // With an officer model the change goes through the model. Without one the choice is written
    // straight to the save, so it is not lost.
    if (PlayerCustomization* officer = m_playerCustoScript.get())
        officer->UpdateElement(element.custoId);
    else
        SaveManager::SetIsCustomizationChosen(element.custoId, true);
    // Only owned icons lose their banner. With hats A and B owned and C not, wearing B clears A,
    // while C keeps its price or video banner.
    for (const Ref<ShopIcon>& other : m_currentIcons)
        if (ShopIcon* o = other.get(); o && o != icon && o->IsUnlocked())
            o->HideBanner();
}

void ShopView::RewardedUnlock(const ShopElement& element, ShopIcon* icon)
{
    ScreenServices& services = ScreenServices::Current();
    if (m_waitingForVideo || !services.IsRewardedReady())
        return;
    // The item is kept by value and its icon by Ref, because the icon can disappear before the
    // video reports back.
    m_elementOnRewarded = element;
    m_shopIconOnRewarded = icon;
    // The flag is set before the video is requested, since both reward callbacks ignore an outcome
    // that arrives while it is false.
    SetTapsEnabled(false);
    services.ShowRewarded(REWARD_ID, EnumName(element.custoId));
}

void ShopView::OnRewardReceived(const std::string& id)
{
    // The id filters out rewards asked for elsewhere, and the flag makes each request count once:
    // the next line clears it, so a repeated report stops here.
    if (id != REWARD_ID || !m_waitingForVideo)
        return;
    SetTapsEnabled(true);
    // The icon may be gone (another category shown meanwhile): the item is bought all the
    // same, and its icon is found again if it is on screen.
    ShopIcon* icon = m_shopIconOnRewarded.get();
    if (!icon)
        icon = IconOf(m_elementOnRewarded.custoId);
    UnlockElement(m_elementOnRewarded, icon);
}

void ShopView::OnRewardFail(const std::string& id)
{
    // A dismissal that follows a received reward finds the flag already cleared and does nothing.
    if (id == REWARD_ID && m_waitingForVideo)
        SetTapsEnabled(true);
}

// Changes the flag and the buttons together, so that they cannot disagree. Passing false is what
// starts the wait for a video.
void ShopView::SetTapsEnabled(bool enabled)
{
    m_waitingForVideo = !enabled;
    for (const Ref<ShopIcon>& icon : m_currentIcons)
        if (ShopIcon* i = icon.get())
            if (Button* button = i->GetButton())
                button->SetInteractable(enabled);
    for (const ShopCategory& tab : categories)
        if (Button* button = tab.categoryButton.get())
            button->SetInteractable(enabled);
}

void ShopView::ShowFacialHairTab(bool show)
{
    if (const ShopCategory* tab = FindCategory(CustomizationCategory::FACIALHAIR))
        if (Button* button = tab->categoryButton.get())
            button->gameObject()->SetActive(show);
}

void ShopView::SwitchSex()
{
    // Switching may change the shown tab and rebuild the icons, so it waits until the video is
    // over.
    if (m_waitingForVideo)
        return;
    if (PlayerCustomization* officer = m_playerCustoScript.get())
        officer->SwitchSex();
    else
        SaveManager::SetIsMaleCharacter(!SaveManager::GetIsMaleCharacter());
    // Read after the switch: the logo, the facial-hair tab and the logged type below all describe
    // the new sex.
    const bool male = PlayerCustomization::IsMale();
    if (Image* gender = m_genderButtonImg.get())
        gender->SetSprite(male ? m_femaleLogoSprite : m_maleLogoSprite);
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (categories[i].id != CustomizationCategory::FACIALHAIR)
            continue;
        ShowFacialHairTab(male);
        if (!male && m_currentShownCategoryId == CustomizationCategory::FACIALHAIR) {
            // With the facial-hair tab at index 3 the shop moves to index 2, and at index 0 it
            // moves to index 1. If it is the only tab, the bounds test below leaves it shown.
            const std::size_t next = i > 0 ? i - 1 : i + 1;
            if (next < categories.size())
                UpdateShownCategory(categories[next].id);
        }
        break;
    }
    ScreenServices::Current().LogCustomEvent("character_sex", true, {{"type", male ? "M" : "F"}});
}

void ShopView::OnCloseButtonClick()
{
    // Drops the references only. From here on IconOf and SetTapsEnabled find no icons until a tab
    // is built again.
    m_currentIcons.clear();
    ShopLayout::CloseToMenu();
}

void ShopView::OnCoinsButtonClicked() { ShopLayout::OpenExtraCoins(); }

void ShopView::ShowAll()
{
    for (const ShopCategory& category : categories)
        UpdateShownCategory(category.id);
}

ShopIcon* ShopView::IconOf(CustomizationID id) const { return ShopLayout::FindIcon(m_currentIcons, id); }

bool ShopView::OnBackButton()
{
    // The video on screen has the press; the shop waits for its outcome.
    if (m_waitingForVideo)
        return true;
    // A popup over the shop (the extra coins) goes first.
    if (!ShopLayout::CloseExtraCoinsPopup())
        OnCloseButtonClick();
    return true;
}

// Covers a view destroyed while still open, whose handler would otherwise call into a dead object.
// After a normal Close the id is already 0 and nothing is removed twice.
void ShopView::OnDestroy()
{
    if (m_backHandler != 0)
        BackButton::Remove(m_backHandler);
    m_backHandler = 0;
}
