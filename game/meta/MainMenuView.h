#pragma once
// The home screen (UIView::MAIN_MENU, opened for MENU): the day number and the coins, the
// buttons to start the day (to the contract board, through a crossfade), the item shop,
// the equipment shop and the extra-coins popup, and a settings window with the haptics
// switch.
//
// Opening: the day and the coins are written (the counter counts to the money over 1 s,
// and follows OnMoneyUpdate until the menu closes); the shop badge shows when an outfit
// item is affordable and not owned; a newly reached destination sends the player straight
// to the passport (PASSEPORT). From day 5 on, 0.7 s after the menu has appeared, the rating
// request runs: nothing when the rating prompt says no; the first request of a run in which
// the pre-popup has never been shown opens the pre-popup (PRE_NOTATION_POPUP); every other
// one shows the rating prompt directly.
//
// Scene values are set by the screen's builder (game/scene/MenuScene.cpp); the handlers
// are wired to its buttons there.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/GameState.h"
#include "game/meta/AbstractView.h"

class GameObject;
class Image;
class ParticleSystem;
class ShopData;
class Text;

class MainMenuView : public AbstractView {
public:
    static constexpr const char* kDisplayRatePopup = "DisplayRatePopup";
    static constexpr float kRateRequestDelay = 0.7f;
    static constexpr int kFirstRateRequestDay = 5;
    static constexpr float kCoinCountDuration = 1.0f;

    // --- scene values --------------------------------------------------------------------
    std::shared_ptr<const ShopData> m_shopData;
    Ref<ParticleSystem> coinBlast; // not driven by this view
    Ref<Image> m_shopNotificationImg;
    Ref<Image> m_hapticsImg;
    SpritePtr m_hapticsOn;
    SpritePtr m_hapticsOff;
    Ref<Text> m_cashText;
    Ref<Text> m_dayIndex;
    Ref<GameObject> m_settingsWindow;
    // Buttons that lead to another state's screen: each is shown only while that screen is
    // in the scene (a screen still to come keeps its button hidden).
    struct StateButton {
        std::vector<Ref<GameObject>> objects; // the button and what is drawn with it
        GameState state;
    };
    std::vector<StateButton> m_stateButtons;

    // --- run time ------------------------------------------------------------------------
    int m_currentMoney = 0;
    bool m_interactions = false;
    bool m_showPrepopupThisSession = true;

    void Awake() override;
    void Open(std::any parameters) override;
    void Close() override;
    void OpenComplete() override;

    // --- button handlers -----------------------------------------------------------------
    void OnLaunchGameButtonClicked() { LaunchGame(); }
    void OnTicketButtonClicked() { LaunchGame(); }
    void OnShopButtonClick();
    void OnShopCustoButtonClick();
    void OnCoinsButtonClicked();
    void OnSettingsButtonClick();
    void OnCloseSettingsButtonClick();
    void ChangeHaptics();

    // Counts the coin counter to the flow controller's money over one second and updates
    // the shop badge; also the handler of OnMoneyUpdate while the menu is open.
    void UpdateCoinsDisplay();
    // The rating request (run by name after the delay).
    void DisplayRatePopup();
    // Crossfade to the contract board, once the menu has been opened.
    void LaunchGame();

private:
    void ShowHapticsIcon();

    Tween m_coinTween;
    bool m_moneySubscribed = false;
};
