#pragma once
// The unlock screen (UIView::UNLOCKPROGRESSION), shown after the results of every level: the
// bar towards the current entry of the unlock list fills by the level just played, over a
// track of the three entries around it; a full bar reveals the reward. An item is won by a
// rewarded video ("lootbox") or given up with the skip button; coins are claimed with a
// plain button. Every way out hands back to GameManager::OnLevelEnded(false), once.
//
// Sections:
//   scene values     labels, buttons, images, the track's templates and sprites
//   track            three consecutive entries from the multiple of 3 at or below the
//                    current index, later entries the player already owns skipped; each
//                    entry's mini-games as dots (the current one as the big dot), then its
//                    icon: yellow when reached now, green when passed, grey ahead
//   progression      OpenComplete: the bar goes from (done - 1) / required to
//                    done / required; not full: OnLevelEnded 2.5 s later; full: the reveal
//                    (the reward grows out of light rays, the buttons pop in, the video
//                    button pulses for ever)
//   closing          an interstitial request when a video is ready after day 1; a full bar
//                    moves the list on (UpdateNextObjectToUnlock) once the screen is closed,
//                    whatever the player chose, and the track is taken down
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/meta/AbstractView.h"
#include "game/meta/ScreenServices.h"
#include "game/meta/UnlockData.h"

class Button;
class GameObject;
class Image;
class ProgressionManager;
class Template;
class Text;

// The three icon sprites of an unlock kind.
struct UnlockSpritesStruct {
    SpritePtr yellow; // reached now
    SpritePtr green;  // passed
    SpritePtr grey;   // ahead
};

class ObjectsUnlockView : public AbstractView {
public:
    static constexpr const char* REWARD_ID = "lootbox";
    static constexpr const char* kInfoText1Path = "SafeArea/ProgressionTextsParent/ProgressionText_1";
    static constexpr const char* kInfoText2Path = "SafeArea/ProgressionTextsParent/ProgressionText_2";

    // --- scene values --------------------------------------------------------------------
    Ref<Text> coinsText;
    Ref<Text> dateText;
    Ref<Text> m_percentageText;
    Ref<Button> m_rewardedButton;
    Ref<Button> m_skipButton;
    Ref<Button> m_noRewardedClaimButton;
    Ref<Image> m_progressionImg; // filled; its parent object is the bar's holder
    Ref<Image> m_objectUnlockedImg;
    Ref<Image> m_shineEffect;
    Ref<GameObject> m_progressBarParent;              // the track's holder
    std::shared_ptr<const Template> m_smallIndicator; // an object with an Image
    std::shared_ptr<const Template> m_bigIndicator;
    std::shared_ptr<const Template> m_objectIndicator; // an object with an Image
    SpritePtr m_smallIndicatorOffSprite, m_smallIndicatorOnSprite;
    SpritePtr m_destinationIndicatorSpriteGrey, m_destinationIndicatorSpriteGreen, m_destinationIndicatorSpriteYellow;
    SpritePtr m_coinIndicatorSpriteGrey, m_coinIndicatorSpriteGreen, m_coinIndicatorSpriteYellow;
    SpritePtr m_scannerIndicatorSpriteGrey, m_scannerIndicatorSpriteGreen, m_scannerIndicatorSpriteYellow;
    SpritePtr m_gateIndicatorSpriteGrey, m_gateIndicatorSpriteGreen, m_gateIndicatorSpriteYellow;
    SpritePtr m_bagScannerIndicatorSpriteGrey, m_bagScannerIndicatorSpriteGreen, m_bagScannerIndicatorSpriteYellow;

    // --- run time --------------------------------------------------------------------------
    std::vector<Ref<GameObject>> m_progressBarIcons;
    Sequence m_sequence; // the video button's pulse
    Ref<Text> m_infoText_1;
    Ref<Text> m_infoText_2;
    int currentLevel = 0;
    std::string m_currentObjectToUnlockName;

    void Awake() override;
    void Open(std::any parameters) override;
    void Close() override;
    void OpenComplete() override;
    void CloseComplete() override;

    // --- handlers ------------------------------------------------------------------------
    void OnRewardClick();
    void OnSkipButtonClick();
    void OnNextButtonClick();
    void OnRewardReceived(const std::string& id);
    void OnRewardFail(const std::string& id);

    UnlockSpritesStruct UnlockStructInfos(UnlockType type) const;

    // --- queries (tests, driver) -----------------------------------------------------------
    // The list indices the track shows for the current index (beyond the list: the endless
    // coin reward), skipping later entries already owned.
    static std::vector<int> TrackEntries(const ProgressionManager& progression);
    float Fill() const;
    bool Revealed() const { return m_revealed; }

private:
    void BuildTrack();
    void ClearTrack();
    void SetFill(float fill);
    void RefreshPercentage();
    void SetButtonsShown(bool shown);
    void EndLevel();
    Routine Progression();
    void Reveal();
    GameObject* AddTrackObject(const std::shared_ptr<const Template>& from, const SpritePtr& sprite);

    ScreenServices::RewardLink m_rewards;
    Sequence m_revealSequence;
    Tween m_fillTween;
    float m_fill = 0.0f;
    bool m_revealed = false;
    bool m_levelEnded = false;
};
