#pragma once
// The VIP reward popup (UIView::VIP_REWARD_POPUP), opened additively by the passenger level
// once the day's VIP passenger has been screened: it shows the rare object the passenger
// carried and offers the game data's vipWonCoins for a rewarded video ("passenger_vip").
//
// While it is open the level's answer buttons are blocked (the flow controller's
// AreButtonsInteractable); closing unblocks them, whatever the choice. Its own buttons
// work once the 0.7 s grow-in has ended, except the skip button, which works at once. A
// failed or dismissed video leaves the popup open and usable; only a received reward
// pays. Both choices log "item_rare_vip" (inGame) with "id" (the object's number) and
// "video_watched" (1 or 0).
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/ProductId.h"
#include "game/meta/AbstractView.h"
#include "game/meta/ScreenServices.h"

class Article;
class Image;
class RectTransform;
class Text;

struct VIPImage {
    ProductId id = ProductId::VIP_PIG;
    SpritePtr vipSprite;
};

class VIPRewardPopup : public AbstractView {
public:
    static constexpr const char* REWARD_ID = "passenger_vip";
    static constexpr float kGrowDuration = 0.7f;

    // --- scene values --------------------------------------------------------------------
    Ref<Text> m_rewardedCoinsText;
    Ref<Image> m_vipFeedbackImg;
    std::vector<VIPImage> vipSpritesList;
    Ref<RectTransform> m_transformToScaleUp;

    // --- run time ------------------------------------------------------------------------
    ProductId m_currentId = ProductId::VIP_PIG;
    bool m_areButtonsInteractable = false;

    // Called by the passenger level before it opens the popup.
    void SetVIPImage(const Article& a);
    void SetVIPImage(ProductId id);

    void Open(std::any parameters) override;

    // --- handlers ------------------------------------------------------------------------
    void OnRewardClick();
    void OnSkipButtonClick();
    void OnRewardReceived(const std::string& id);
    void OnRewardFail(const std::string& id);
    void ClosePopup();

private:
    void LogChoice(bool videoWatched);

    ScreenServices::RewardLink m_rewards;
    Tween m_growTween;
};
