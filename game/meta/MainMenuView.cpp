/*
 * Runs the home menu: it shows the day and the money and turns button presses into state changes,
 * popups or the settings window. Between Open and Close it follows GameManager's money event,
 * which also refreshes the shop badge. Opening can lead straight on to the passport when a new
 * destination was visited. Once the opening is complete, the rating request is scheduled by name,
 * and DisplayRatePopup decides then what to show.
 */
#include "game/meta/MainMenuView.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/meta/ScreenText.h"
#include "game/meta/ScreenServices.h"
#include "game/meta/ShopData.h"
#include "game/meta/UIFadeTransition.h"
#include "game/presentation/MobileHapticManager.h"
#include "game/services/RateboxManager.h"

namespace {
// Whole coins for the counter, cut towards zero: 12.9 gives 12. Without a manager it is 0.
int TruncatedMoney()
{
    const GameManager* gm = GameManager::Instance();
    return gm ? static_cast<int>(std::trunc(gm->GetMoney())) : 0;
}

void ChangeState(GameState state)
{
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(state);
}
} // namespace

void MainMenuView::Awake()
{
    AbstractView::Awake();
    // Registered under the name that OpenComplete later hands to Invoke, so it must be in place
    // before the first opening completes.
    RegisterInvocable(kDisplayRatePopup, [this] { DisplayRatePopup(); });
    m_showPrepopupThisSession = true;
    // Starts the counter at the present balance, so the first opening does not count up from 0.
    m_currentMoney = TruncatedMoney();
}

void MainMenuView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    m_interactions = true;
    // Objects tied to a state are shown only when the router has a view for it, so no such button
    // leads to a state without a screen.
    if (const UIManager* router = UIManager::Instance())
        for (const StateButton& entry : m_stateButtons)
            for (const Ref<GameObject>& ref : entry.objects)
                if (GameObject* object = ref.get())
                    object->SetActive(router->HasViewForState(entry.state));
    if (Text* day = m_dayIndex.get())
        day->SetText(std::to_string(SaveManager::GetLevel()));
    // Called directly because the event reports only changes made after the subscription.
    UpdateCoinsDisplay();
    // The flag prevents a second subscription if the menu is opened again without a Close between.
    if (GameManager* gm = GameManager::Instance(); gm && !m_moneySubscribed) {
        gm->OnMoneyUpdate.Subscribe(this, &MainMenuView::UpdateCoinsDisplay);
        m_moneySubscribed = true;
    }
    ShowHapticsIcon();
    // The router closes the menu in favour of the passport, which stamps the new city.
    if (SaveManager::GetNewDestinationVisited())
        ChangeState(GameState::PASSEPORT);
}

void MainMenuView::OpenComplete()
{
    AbstractView::OpenComplete();
    if (SaveManager::GetLevel() >= kFirstRateRequestDay)
        Invoke(kDisplayRatePopup, kRateRequestDelay);
}

void MainMenuView::Close()
{
    AbstractView::Close();
    if (GameManager* gm = GameManager::Instance(); gm && m_moneySubscribed)
        gm->OnMoneyUpdate.Unsubscribe(this, &MainMenuView::UpdateCoinsDisplay);
    // Cleared even when the manager is gone, so the next opening subscribes to whichever one runs
    // then.
    m_moneySubscribed = false;
}

void MainMenuView::UpdateCoinsDisplay()
{
    auto writeCash = [this] {
        const GameManager* gm = GameManager::Instance();
        if (Text* cash = m_cashText.get())
            cash->SetText(MoneyText(gm ? gm->GetMoney() : 0.0f));
    };
    writeCash();
    // Two tweens must not both write m_currentMoney. The new one goes on from where the old one
    // stopped: halted at 120 with a balance of 180, it counts from 120 to 180.
    m_coinTween.Kill();
    m_coinTween = Tweens::To([this] { return m_currentMoney; }, [this](int v) { m_currentMoney = v; }, TruncatedMoney(),
                             kCoinCountDuration)
                      .OnUpdate(writeCash)
                      .SetTarget(this);
    // What can be bought depends on the money, so the badge is decided again at each update.
    // Without shop data it is hidden.
    if (Image* badge = m_shopNotificationImg.get())
        badge->gameObject()->SetActive(m_shopData && m_shopData->CanCustomizationBeBought());
}

void MainMenuView::LaunchGame()
{
    if (!m_interactions)
        return;
    // The state change is handed to the crossfade to run; without a fade it happens at once.
    if (UIFadeTransition* fade = UIFadeTransition::Instance())
        fade->PlayCrossfade([] { ChangeState(GameState::CONTRACT); });
    else
        ChangeState(GameState::CONTRACT);
}

void MainMenuView::OnShopButtonClick()
{
    ChangeState(GameState::SHOP);
    ScreenServices::Current().LogCustomEvent("shop_opened", false, {{"type", "primary"}});
}

void MainMenuView::OnShopCustoButtonClick()
{
    ScreenServices::Current().LogCustomEvent("shop_opened", false, {{"type", "secondary"}});
    ChangeState(GameState::SHOP_CUSTO);
}

void MainMenuView::OnCoinsButtonClicked()
{
    // The popup opens on top and the menu keeps its subscription, so a money update raised
    // meanwhile still reaches it.
    if (UIManager* router = UIManager::Instance())
        router->OpenViewAdditive(UIView::EXTRA_COINS_POPUP);
}

void MainMenuView::OnSettingsButtonClick()
{
    if (GameObject* window = m_settingsWindow.get())
        window->SetActive(true);
}

void MainMenuView::OnCloseSettingsButtonClick()
{
    ScreenServices::Current().ShowInterstitial("settings");
    if (GameObject* window = m_settingsWindow.get())
        window->SetActive(false);
}

void MainMenuView::ChangeHaptics()
{
    const bool on = !SaveManager::GetHapticsStatus();
    // When the manager exists, storing the choice is left to it.
    if (MobileHapticManager* haptics = MobileHapticManager::Instance())
        haptics->SetHapticsActive(on);
    else
        SaveManager::SetHapticsStatus(on); // no haptics in this scene: the choice is still kept
    // The icon is drawn from the saved status, so this has to follow the change.
    ShowHapticsIcon();
}

void MainMenuView::ShowHapticsIcon()
{
    const bool on = SaveManager::GetHapticsStatus();
    if (Image* icon = m_hapticsImg.get()) {
        icon->SetSprite(on ? m_hapticsOn : m_hapticsOff);
        // Only the alpha changes; the icon keeps its colour and drops to 55% when haptics are off.
        icon->SetColor(icon->color().WithAlpha(on ? 1.0f : 0.55f));
    }
    if (Image* background = m_hapticsBackground.get())
        background->SetColor(on ? m_hapticsOnColor : m_hapticsOffColor);
}

void MainMenuView::DisplayRatePopup()
{
    RateboxManager* rate = RateboxManager::Instance();
    if (!rate || !rate->MustShowRateBox())
        return;
    // The pre-popup comes first, at most once per session. The first call opens it and clears the
    // flag; a second call in the same session goes straight to the rate box, as does any call once
    // the save says the pre-popup was shown.
    if (SaveManager::GetPrepopupShown() || !m_showPrepopupThisSession) {
        rate->ShowRateBox();
        return;
    }
    m_showPrepopupThisSession = false;
    if (UIManager* router = UIManager::Instance())
        router->OpenViewAdditive(UIView::PRE_NOTATION_POPUP);
}
