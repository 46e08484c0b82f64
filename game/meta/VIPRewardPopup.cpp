/*
 * Drives the popup from its opening to one of two ways out. The caller picks the picture with
 * SetVIPImage, then Open starts the grow-in, blocks the game's answer buttons and connects to the
 * reward events. A click on the reward button starts the video, and its outcome comes back through
 * OnRewardReceived or OnRewardFail. A received reward and a skip both end in ClosePopup, which
 * undoes what Open set up outside this view.
 */
#include "game/meta/VIPRewardPopup.h"

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/levels/bags/Article.h"
#include "game/meta/ScreenText.h"

namespace {
// Read from the game data at each call, so the text and the payment share one source; without a
// game manager or game data the reward is 0.
int VipWonCoins()
{
    const GameManager* gm = GameManager::Instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    return data ? data->vipWonCoins : 0;
}

// The passenger HUD's coin feedback. The passenger screen is not in the game yet; once it
// is, its PlayMoneyFeedback() is called from here (UIManager::GetView(UIView::PASSENGERS)).
void PlayPassengerMoneyFeedback()
{
    const UIManager* router = UIManager::Instance();
    if (!router || !router->GetView(UIView::PASSENGERS))
        Log::Info("[VIPRewardPopup] no passenger screen to play the coin feedback");
}
} // namespace

void VIPRewardPopup::SetVIPImage(const Article& a) { SetVIPImage(a.ID()); }

void VIPRewardPopup::SetVIPImage(ProductId id)
{
    // The first entry with the id wins; an id without an entry ends with an empty picture.
    for (const VIPImage& entry : vipSpritesList) {
        if (entry.id != id)
            continue;
        m_currentId = entry.id;
        if (Image* image = m_vipFeedbackImg.get())
            image->SetSprite(entry.vipSprite);
        return;
    }
    if (Image* image = m_vipFeedbackImg.get())
        image->SetSprite(nullptr);
}

void VIPRewardPopup::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    m_areButtonsInteractable = false;
    if (RectTransform* body = m_transformToScaleUp.get()) {
        // Stops a grow left from an earlier opening, which would otherwise drive the same scale as
        // the new one.
        m_growTween.Kill();
        body->transform()->SetLocalScale(glm::vec3(0.0f));
        m_growTween =
            DOScale(body->transform(), 1.0f, kGrowDuration).OnComplete([this] { m_areButtonsInteractable = true; });
    } else {
        // With nothing to grow, no tween will complete, so the reward button has to be enabled
        // here.
        m_areButtonsInteractable = true;
    }
    // This is the game manager's flag for the level behind, separate from this popup's own member
    // of similar name.
    if (GameManager* gm = GameManager::Instance())
        gm->SetAreButtonsInteractable(false);
    ScreenServices::RewardHandlers handlers;
    handlers.received = [this](const std::string& id) { OnRewardReceived(id); };
    handlers.failed = [this](const std::string& id) { OnRewardFail(id); };
    handlers.dismissed = [this](const std::string& id) { OnRewardFail(id); };
    // The handlers capture this popup, so the link is kept in a member and cut in ClosePopup.
    m_rewards = ScreenServices::Current().ListenToRewards(std::move(handlers));
    if (Text* coins = m_rewardedCoinsText.get())
        coins->SetText(MoneyText(static_cast<float>(VipWonCoins())));
}

void VIPRewardPopup::LogChoice(bool videoWatched)
{
    ScreenServices::Current().LogCustomEvent(
        "item_rare_vip", true, {{"id", static_cast<int>(m_currentId)}, {"video_watched", videoWatched ? 1 : 0}});
}

void VIPRewardPopup::OnRewardClick()
{
    ScreenServices& services = ScreenServices::Current();
    if (!m_areButtonsInteractable || !services.IsRewardedReady())
        return;
    LogChoice(true);
    // Blocks a second click while the video is up; OnRewardFail lifts it again.
    m_areButtonsInteractable = false;
    services.ShowRewarded(REWARD_ID, EnumName(m_currentId));
}

void VIPRewardPopup::OnRewardFail(const std::string& id)
{
    // The listener is not tied to one reward, so results for other ids are filtered out here and
    // in OnRewardReceived.
    if (id == REWARD_ID)
        m_areButtonsInteractable = true;
}

void VIPRewardPopup::OnRewardReceived(const std::string& id)
{
    if (id != REWARD_ID)
        return;
    if (GameManager* gm = GameManager::Instance())
        gm->AddMoney(static_cast<float>(VipWonCoins()));
    PlayPassengerMoneyFeedback();
    ClosePopup();
}

void VIPRewardPopup::OnSkipButtonClick()
{
    LogChoice(false);
    ClosePopup();
}

void VIPRewardPopup::ClosePopup()
{
    m_rewards.Disconnect();
    if (UIManager* router = UIManager::Instance())
        router->CloseView(UIView::VIP_REWARD_POPUP);
    if (GameManager* gm = GameManager::Instance())
        gm->SetAreButtonsInteractable(true);
}
