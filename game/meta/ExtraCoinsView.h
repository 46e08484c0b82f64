#pragma once
// The extra-coins popup (UIView::EXTRA_COINS_POPUP, opened additively over the menu and the
// shops): the game data's homeWonCoins for watching a rewarded video ("extra_coins",
// detail "extracoins"). A received reward pays and closes the popup; a failed or dismissed
// video makes the button usable again.
#include <string>

#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"
#include "game/meta/ScreenServices.h"

class Button;
class Text;

class ExtraCoinsView : public AbstractView {
public:
    static constexpr const char* REWARD_ID = "extra_coins";
    static constexpr const char* kRewardDetail = "extracoins";

    // --- scene values --------------------------------------------------------------------
    Ref<Button> m_rewardedButton;
    Ref<Text> m_bodyText;
    Ref<Text> m_moneyText;

    bool m_areButtonsInteractable = false;

    void Open(std::any parameters) override;

    void OnRewardClick();
    void ClosePopup();
    void OnRewardReceived(const std::string& id);
    void OnRewardFail(const std::string& id);

private:
    static int HomeWonCoins();
    ScreenServices::RewardLink m_rewards;
};
