/*
 * Pays coins for a watched rewarded video. Opening connects the reward callbacks and fills the
 * labels, a click asks for the video, and the callbacks then either pay and close the popup or
 * free the button. The link in m_rewards is held from opening to closing.
 */
#include "game/meta/ExtraCoinsView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/meta/ScreenText.h"
#include "game/meta/TranslationManager.h"

int ExtraCoinsView::HomeWonCoins()
{
    GameManager* gm = GameManager::Instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    return data ? data->homeWonCoins : 0;
}

void ExtraCoinsView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    // A popup opens over whatever screen is up, so it goes in front of every other view.
    gameObject()->SetAsLastSibling();
    m_areButtonsInteractable = true;
    // The last two callbacks share one handler, so both outcomes simply free the button.
    m_rewards = ScreenServices::Current().ListenToRewards({[this](const std::string& id) { OnRewardReceived(id); },
                                                           [this](const std::string& id) { OnRewardFail(id); },
                                                           [this](const std::string& id) { OnRewardFail(id); }});
    const int coins = HomeWonCoins();
    if (Text* money = m_moneyText.get())
        money->SetText(MoneyText(static_cast<float>(coins)));
    if (Text* body = m_bodyText.get()) {
        const TranslationManager* translations = TranslationManager::Instance();
        body->SetText(translations ? translations->GetText("extra_coins_body", coins) : std::string());
    }
}

void ExtraCoinsView::OnRewardClick()
{
    ScreenServices& services = ScreenServices::Current();
    if (!m_areButtonsInteractable || !services.IsRewardedReady())
        return;
    // Cleared before the video is requested, so a second tap cannot ask for another. OnRewardFail
    // or the next opening sets it again.
    m_areButtonsInteractable = false;
    services.ShowRewarded(REWARD_ID, kRewardDetail);
}

void ExtraCoinsView::OnRewardFail(const std::string& id)
{
    if (id == REWARD_ID)
        m_areButtonsInteractable = true;
}

void ExtraCoinsView::OnRewardReceived(const std::string& id)
{
    // Results carrying another id are ignored, so they pay nothing here.
    if (id != REWARD_ID)
        return;
    // The amount is read again at payment, not kept from the opening; without game data it is 0.
    if (GameManager* gm = GameManager::Instance())
        gm->AddMoney(static_cast<float>(HomeWonCoins()));
    else
        Log::Error("ExtraCoinsView: no GameManager in the scene; the extra coins were not paid");
    ClosePopup();
}

void ExtraCoinsView::ClosePopup()
{
    // Disconnected before the router closes the view, so that a later result does not pay through
    // a closed popup.
    m_rewards.Disconnect();
    if (UIManager* router = UIManager::Instance())
        router->CloseView(UIView::EXTRA_COINS_POPUP);
}
