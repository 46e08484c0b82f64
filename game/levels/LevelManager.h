#pragma once
// Base of the three level managers: a level is a row of objects (bags, passengers or
// suitcases) judged one by one with the approve and reject buttons.
//
// Contents:
//   scene values   the instructions board, the two answer buttons' renderers, SpawnOffset,
//                  m_successViewDelay, m_disabledColor
//   the level      LoadLevel / Unload (the flow controller), NumberToCheck,
//                  m_numberOfObjectsChecked (also the index of the object under judgement)
//   answers        OnButtonPressed (the answer buttons) -> CheckAnswer (each kind) ->
//                  IncrementObjectsChecked: at NumberToCheck the unlock progression counts one
//                  mini-game, the stars become coins (ComputeFinalScore) and the end routine
//                  crossfades to SUCCESS m_successViewDelay later
//   buttons        OnInteractableButtonsChange: both buttons fade (0.3 s) to their own start
//                  colour or to the disabled grey
//   board          ShowInstructions / HideInstructions; answers are refused while it is shown
//   mistakes       each kind says why a wrong answer is wrong (MistakeFor); ExplainMistake
//                  keeps the reason in the level's list and raises OnMistakeExplained, which
//                  the HUD shows as one line; the results screen lists LevelMistakes()
//   queries        what the driver and the bot read (never changes anything)
//
// Coins: 3 stars pay the contract's MaxMoney, 2 the mean of Min and Max, 1 MinMoney; then
// ceil(((money x destination factor) x VIP factor) / number of levels), in single precision.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/levels/MistakeReason.h"

class Button;
class GameObject;
class InstructionsMovement;
class LevelData;
class LevelGameplayView;
class MeshRenderer;

// What a driver or a bot may know about the object under judgement, without judging it.
struct JudgedObjectInfo {
    std::string name;                 // the object's template name
    bool acceptable = true;           // approving it is the correct answer
    std::vector<std::string> reasons; // why it must be rejected (empty when acceptable)
    bool model = true;                // its visible model is in the scene and shown
    struct Content {
        std::string id;     // ProductId name
        std::string family; // ProductFamily name
        bool forbidden = false;
    };
    std::vector<Content> contents;
};

class LevelManager : public Component {
public:
    static constexpr const char* kDisabledColorHex = "#636363";
    static constexpr float kDefaultSpawnOffset = 2.5f;

    // --- scene values --------------------------------------------------------------------
    Ref<InstructionsMovement> m_instructionsObjectScript;
    Ref<MeshRenderer> m_okBtnRenderer;
    Ref<MeshRenderer> m_noBtnRenderer;
    float SpawnOffset = kDefaultSpawnOffset; // world units between two consecutive objects of the row
    float m_successViewDelay = 1.0f;         // s between the last answer and the crossfade to SUCCESS

    // --- level ---------------------------------------------------------------------------
    int NumberToCheck = 0;            // set by LoadLevel
    int m_numberOfObjectsChecked = 0; // also the index of the object under judgement
    LevelData* CurrentLevelData() const { return m_currentLevelData; }
    void SetCurrentLevelData(LevelData* level) { m_currentLevelData = level; }

    // --- buttons and board -----------------------------------------------------------------
    Color m_okBtnStartColor;
    Color m_noBtnStartColor;
    Color m_disabledColor;
    Ref<Button> m_worldInstructionsButton; // the first button under the board, at creation
    bool m_instructionsDisplayed = false;
    Event<> OnInstructionsHidden;

    // --- operations, in slot order -------------------------------------------------------
    // Prepares the level's objects; sets CurrentLevelData and NumberToCheck and resets the
    // count of judged objects.
    virtual void LoadLevel(LevelData* level) = 0;
    // Places a spawned object `g` at its place `baseOffset` of the row.
    virtual void PlaceObject(GameObject* g, int baseOffset) = 0;
    // Judges the object under judgement; `validButtonPress` is true for approve.
    virtual void CheckAnswer(bool validButtonPress) = 0;
    // Removes the level's objects.
    virtual void Unload() = 0;
    void Awake() override;
    virtual void IncrementObjectsChecked();
    virtual void ComputeFinalScore();
    // Whether the buttons become pressable on their own each time the objects stop moving.
    virtual bool AutoInteractableButtons() { return true; }

    // --- entry points ----------------------------------------------------------------------
    // The answer buttons' entry: false (nothing done) while the instructions board is shown.
    bool OnButtonPressed(bool isBtnValid);
    // Recolours the buttons; the flow controller calls it when its button flag changes.
    void OnInteractableButtonsChange(bool interactable);
    void ShowInstructions();
    void HideInstructions();
    bool NoItemChecked() const { return m_numberOfObjectsChecked == 0; }

    // --- mistakes ----------------------------------------------------------------------------
    // Why answering `validButtonPress` for the object under judgement is wrong; none when
    // the answer is right or nothing is under judgement. Each kind overrides it from its own
    // rules; it must not change anything (the driver and tests ask it too).
    virtual std::optional<MistakeReason> MistakeFor(bool validButtonPress) const
    {
        (void)validButtonPress;
        return std::nullopt;
    }
    // Called by a kind's CheckAnswer on a wrong answer, while the object is still the one
    // under judgement: keeps MistakeFor's reason and raises OnMistakeExplained with it.
    void ExplainMistake(bool validButtonPress);
    // The reasons of this level's wrong answers, in order; the flow controller empties the
    // list before it loads a level.
    const std::vector<MistakeReason>& LevelMistakes() const { return m_levelMistakes; }
    void ClearMistakes() { m_levelMistakes.clear(); }
    Event<const MistakeReason&> OnMistakeExplained;

    // --- queries (driver, bot) -------------------------------------------------------------
    // The object under judgement, if any is left, with what makes it acceptable or not.
    virtual std::optional<JudgedObjectInfo> CurrentObjectInfo() const { return std::nullopt; }
    // Whether approving the object under judgement is the correct answer; none when no
    // object is waiting for an answer.
    std::optional<bool> CurrentObjectIsAcceptable() const;
    // True from the last answer until the end routine has changed the state to SUCCESS.
    bool IsEndRoutineRunning() const { return m_endRoutineRunning; }

    // The camera shake of a wrong answer (ShakeCamera).
    static constexpr float kShakeDuration = 0.4f;
    static constexpr float kShakeAmplitude = 2.0f;

protected:
    // The start of a kind's LoadLevel: `level` is the current level, nothing judged and
    // nothing to judge yet.
    void StartLevel(LevelData* level);
    // The errors a kind's LoadLevel and CheckAnswer log (`log` is the kind's prefix): `level`
    // is not of the kind (`dataName` its level data), or an answer came with `missing` ("no
    // bag left to judge") and is ignored.
    static void LogWrongLevel(std::string_view log, std::string_view dataName, const LevelData* level);
    void LogIgnoredAnswer(std::string_view log, std::string_view missing) const;

    // What every kind does on an answer: a right one scores a point and plays the success
    // haptic; a wrong one is explained (while its object is still under judgement) and plays
    // the failure haptic. ShakeCamera is the shake some wrong answers add.
    void ScoreRightAnswer();
    void ExplainWrongAnswer(bool validButtonPress);
    static void ShakeCamera();
    // ComputeFinalScore of a kind: the level's result is `hud`'s star count (one without a
    // HUD), then the coins.
    void ComputeFinalScoreFromStars(const LevelGameplayView* hud);

    // The end of a level: m_successViewDelay, then a default crossfade whose middle enters
    // SUCCESS and hides the board.
    Routine EndLevelRoutine();

private:
    LevelData* m_currentLevelData = nullptr;
    bool m_endRoutineRunning = false;
    std::vector<MistakeReason> m_levelMistakes;
};
