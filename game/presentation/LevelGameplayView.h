#pragma once
// The in-play HUD shared by the level kinds: the star bar, the day and the time of day, the
// four answer feedbacks, the instructions button and the skip button.
//
// Children, looked up by name at creation:
//   "SafeArea/StarProgressBar"   the StarProgressBar
//   "SafeArea/date", "SafeArea/time"   the first text label under each
//   "CorrectSideFeedback"  (correct accept, OnSuccess)   "SpottedFeedback"    (correct reject, OnSpotted)
//   "FailSideFeedback"     (wrong accept, OnFail)        "RejectFailFeedback" (wrong reject, OnReject)
//   "SafeArea/MistakeReason"  optional: the line that says why an answer was wrong, with its
//                          label "Text"; shown for kMistakeSeconds each time the active
//                          level manager raises OnMistakeExplained
//
// Opening: the feedbacks hidden, the skip button shown from day 2 on, the star bar reset to
// the active level manager's NumberToCheck, the day number and "08:00AM" / "12:00PM" /
// "05:00PM" for the first, second and later levels of the contract.
//
// A feedback shows for 1 s; the same one again while shown restarts its time. Showing a
// feedback stops the pending hides of the others, which then stay shown until the view next
// opens or closes.
//
// The instructions button asks the flow controller to show the instructions board, becomes
// unusable and slides a tenth of the screen aside; it comes back when the active level
// manager reports the board hidden (OnInstructionsHidden).
#include <any>
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"

class Button;
class GameObject;
class LevelManager;
class StarProgressBar;
class Text;
struct MistakeReason;

class LevelGameplayView : public AbstractView {
public:
    // The badge shown in play while the contract is a VIP one (optional in a scene).
    static constexpr const char* kVipBadgePath = "SafeArea/VipBadge";

    static constexpr float kFeedbackSeconds = 1.0f;
    static constexpr float kInstructionsButtonSlide = 0.4f;
    static constexpr float kMistakeSeconds = 2.5f;

    // --- scene values --------------------------------------------------------------------
    Ref<GameObject> m_skipBtn;
    Ref<Button> m_instructionsButton;

    // --- found at creation ---------------------------------------------------------------
    Ref<Text> m_dayText;
    Ref<Text> m_timeText;
    Ref<StarProgressBar> m_starProgressBar;
    Ref<GameObject> m_correctSideFeedback;
    Ref<GameObject> m_failSideFeedback;
    Ref<GameObject> m_errorSpottedFeedback;
    Ref<GameObject> m_rejectFailFeedback;
    Ref<GameObject> m_mistakeLine;
    Ref<Text> m_mistakeText;
    float m_instructionsButtonStartX = 0.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The skip button is live only while the level can be skipped (not after the last answer).
    void Update() override;
    void Open(std::any parameters) override;
    void CloseComplete() override;

    // --- answers (called by the level managers) -------------------------------------------
    void OnSuccess();
    void OnSpotted();
    void OnReject();
    void OnFail();
    int GetStarCount() const;
    // Shows why the last answer was wrong, in the player's language.
    void ShowMistake(const MistakeReason& reason);

    // The time of day shown for the level at `levelIndex` of a contract.
    static std::string TimeOfDay(int levelIndex);

protected:
    void OnInstructionsButton();
    void OnInstructionsHide();
    void OnMistakeExplained(const MistakeReason& reason) { ShowMistake(reason); }

private:
    void HideFeedbacks();
    Routine HideMistakeAfter(float seconds);
    void PlayFeedback(GameObject* feedback);
    Routine HideAfter(Ref<GameObject> feedback, float seconds);
    void SubscribeToLevelManager();

    Ref<LevelManager> m_subscribedLevel; // whose OnInstructionsHidden is followed
};
