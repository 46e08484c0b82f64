/*
 * Carries a level from its answers to its payout. An answer enters through OnButtonPressed and
 * goes on to CheckAnswer; IncrementObjectsChecked counts towards NumberToCheck and, on reaching
 * it, updates the progress counters, computes the coins and starts the delayed move to SUCCESS.
 * The instructions board shares m_instructionsDisplayed with this path, so answers are refused
 * while it is up. The answer buttons' colours follow the interactable flag through short fades.
 */
#include "game/levels/LevelManager.h"

#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/levels/CameraManager.h"
#include "game/meta/ProgressionManager.h"
#include "game/meta/UIFadeTransition.h"
#include "game/presentation/InstructionsMovement.h"
#include "game/presentation/LevelGameplayView.h"
#include "game/presentation/MobileHapticManager.h"

namespace {
constexpr const char* kLog = "[Level Manager] ";
constexpr float kButtonFadeDuration = 0.3f;

// The renderer's own material (instanced on first use), or null.
MaterialPtr ButtonMaterial(MeshRenderer* renderer) { return renderer ? renderer->material() : nullptr; }

// A null material is accepted, so a button without a renderer simply has no fade.
void FadeButton(const MaterialPtr& material, const Color& to)
{
    if (!material)
        return;
    Material* m = material.get();
    // The tween keeps the material alive; killing by the material reaches it.
    Tweens::To([material] { return material->color(); }, [material](Color c) { material->SetColor(c); }, to,
               kButtonFadeDuration)
        .SetTarget(static_cast<const void*>(m));
}
} // namespace

void LevelManager::Awake()
{
    m_disabledColor = Color::ParseHtml(kDisabledColorHex).value_or(Color(99 / 255.0f, 99 / 255.0f, 99 / 255.0f, 1.0f));
    if (const MaterialPtr ok = ButtonMaterial(m_okBtnRenderer.get())) {
        // The start colour has to be read before the disabled colour overwrites it, because
        // OnInteractableButtonsChange fades back to it.
        m_okBtnStartColor = ok->color();
        ok->SetColor(m_disabledColor);
    }
    if (const MaterialPtr no = ButtonMaterial(m_noBtnRenderer.get())) {
        m_noBtnStartColor = no->color();
        no->SetColor(m_disabledColor);
    }
    if (!m_okBtnRenderer || !m_noBtnRenderer)
        Log::Warning(std::string(kLog) + "'" + gameObject()->name() +
                     "' has no renderer for one of its answer buttons; that button keeps its colour");
    if (InstructionsMovement* board = m_instructionsObjectScript.get())
        m_worldInstructionsButton = board->gameObject()->GetComponentInChildren<Button>(true);
}

bool LevelManager::OnButtonPressed(bool isBtnValid)
{
    // Returning false makes ButtonFeedback::Press stop before its particles, its animation and the
    // switching off of the buttons, so the player can answer once the board is gone.
    if (m_instructionsDisplayed)
        return false;
    CheckAnswer(isBtnValid);
    return true;
}

void LevelManager::IncrementObjectsChecked()
{
    ++m_numberOfObjectsChecked;
    // The equality test lets the end run only once: with a target of 4, the fourth call goes on
    // and a fifth returns here.
    if (m_numberOfObjectsChecked != NumberToCheck)
        return;

    // One more mini-game done towards the next unlock (the progression stores it), and one
    // more ever finished.
    if (ProgressionManager* progression = ProgressionManager::Instance())
        progression->SetMiniGamesDoneForNextUnlock(
            SaveManager::PlusOne(progression->MiniGamesDoneForNextUnlock(), SaveKeys::MiniGamesDoneForNextUnlock));
    else
        SaveManager::SetMiniGamesDoneForNextUnlock(
            SaveManager::PlusOne(SaveManager::GetMiniGamesDoneForNextUnlock(), SaveKeys::MiniGamesDoneForNextUnlock));
    SaveManager::IncrementMiniGamesCount();

    if (GameManager* gm = GameManager::Instance())
        gm->m_levelEndReached = true;
    // The result is stored before the delayed routine starts, so the coins are already known when
    // SUCCESS is entered.
    ComputeFinalScore();
    StartCoroutine(EndLevelRoutine(), "EndLevel");
}

Routine LevelManager::EndLevelRoutine()
{
    // Stays true through the delay and the first part of the crossfade; enterSuccess clears it
    // just before the state changes.
    m_endRoutineRunning = true;
    co_await WaitForSeconds{m_successViewDelay};
    auto enterSuccess = [this] {
        m_endRoutineRunning = false;
        if (StateManager* states = StateManager::Instance())
            states->ChangeState(GameState::SUCCESS);
        HideInstructions();
    };
    if (UIFadeTransition* fade = UIFadeTransition::Instance()) {
        // The crossfade outlives this routine; the level manager may be gone by its middle.
        Ref<LevelManager> self(this);
        // enterSuccess holds a plain this pointer, so it may run only after the Ref has shown that
        // the level manager still exists.
        fade->PlayCrossfade([self, enterSuccess] {
            if (self)
                enterSuccess();
        });
    } else {
        Log::Warning(std::string(kLog) + "no crossfade in the scene; SUCCESS is entered at once");
        enterSuccess();
    }
}

void LevelManager::StartLevel(LevelData* level)
{
    // The target must be set after this call, since it is zeroed here. While it is zero the level
    // cannot end, because the first count is already 1.
    SetCurrentLevelData(level);
    m_numberOfObjectsChecked = 0;
    NumberToCheck = 0;
}

void LevelManager::LogWrongLevel(std::string_view log, std::string_view dataName, const LevelData* level)
{
    Log::Error(std::string(log) + "LoadLevel needs a " + std::string(dataName) +
               (level ? ", got '" + level->fileName + "' of kind " + std::string(level->ClassName()) : ", got none"));
}

void LevelManager::LogIgnoredAnswer(std::string_view log, std::string_view missing) const
{
    Log::Warning(std::string(log) + "an answer came with " + std::string(missing) + " (" +
                 std::to_string(m_numberOfObjectsChecked) + " of " + std::to_string(NumberToCheck) +
                 " judged); it is ignored");
}

void LevelManager::ScoreRightAnswer()
{
    if (GameManager* gm = GameManager::Instance())
        gm->SetScore(gm->Score() + 1);
    if (MobileHapticManager* haptics = MobileHapticManager::Instance())
        haptics->HapticSuccess();
}

void LevelManager::ExplainWrongAnswer(bool validButtonPress)
{
    // The mistake is recorded and announced first; the failure haptic follows even when there is
    // no reason to explain.
    ExplainMistake(validButtonPress);
    if (MobileHapticManager* haptics = MobileHapticManager::Instance())
        haptics->HapticFailure();
}

void LevelManager::ShakeCamera()
{
    if (CameraManager* camera = CameraManager::Instance())
        camera->Shake(kShakeDuration, kShakeAmplitude);
}

void LevelManager::ComputeFinalScoreFromStars(const LevelGameplayView* hud)
{
    // Without a HUD the result is one star, which ComputeFinalScore pays at the contract's
    // minimum.
    if (LevelData* level = CurrentLevelData())
        level->result = hud ? hud->GetStarCount() : 1;
    // The qualified name runs this class's payout even if a derived class has its own
    // ComputeFinalScore, so such an override can call this helper without recursing.
    LevelManager::ComputeFinalScore();
}

void LevelManager::ComputeFinalScore()
{
    LevelData* level = CurrentLevelData();
    if (!level) {
        Log::Error(std::string(kLog) + "ComputeFinalScore without a level loaded");
        return;
    }
    GameManager* gm = GameManager::Instance();
    const Contract* c = gm ? gm->SelectedContract() : nullptr;
    if (!c) {
        Log::Error(std::string(kLog) + "no chosen contract: level '" + level->fileName + "' pays no coins");
        // Written explicitly so that an amount from an earlier run of the same level data is not
        // left standing.
        level->resultMoney = 0;
        return;
    }
    float resultMoney = 0;
    // Two stars pay the midpoint. With MinMoney 4 and MaxMoney 10, three stars give 10, two give
    // 7, and any other result gives 4.
    switch (level->result) {
    case 3: resultMoney = c->MaxMoney; break;
    case 2: resultMoney = (c->MaxMoney + c->MinMoney) * 0.5f; break;
    default: resultMoney = c->MinMoney; break;
    }
    const GameData* data = gm->GetGameData();
    const float v = gm->IsVIPContract() && data ? data->vIPContractCoinMultiplier : 1.0f;
    // The contract's money is shared among its levels, so an empty list is counted as one level to
    // avoid dividing by zero.
    int n = static_cast<int>(c->levels.size());
    if (n < 1) {
        Log::Error(std::string(kLog) + "contract '" + c->fileName + "' has no level; its coins are not divided");
        n = 1;
    }
    // Single precision, in this order: 10 x 1.2f x 2 / 4 is exactly 6 in float but above 6
    // in double, and the player is paid what the float rounding gives.
    const float scaled = resultMoney * c->multiplicator;
    const float vip = scaled * v;
    const float share = vip / static_cast<float>(n);
    // Rounding up happens per level, so the levels together can pay more than the contract's
    // amount: 7 coins over 4 levels is 1.75 each, paid as 2, or 8 in total.
    level->resultMoney = std::ceil(share);
}

void LevelManager::OnInteractableButtonsChange(bool interactable)
{
    // Running fades are killed before new ones start; otherwise a quick change from on to off
    // would leave two tweens writing different colours to the same material.
    const MaterialPtr ok = ButtonMaterial(m_okBtnRenderer.get());
    const MaterialPtr no = ButtonMaterial(m_noBtnRenderer.get());
    if (ok)
        Tweens::KillTweensOf(ok.get());
    if (no)
        Tweens::KillTweensOf(no.get());
    FadeButton(ok, interactable ? m_okBtnStartColor : m_disabledColor);
    FadeButton(no, interactable ? m_noBtnStartColor : m_disabledColor);
}

void LevelManager::ShowInstructions()
{
    // This guard also keeps the click listener from being added a second time while the board is
    // already up.
    if (m_instructionsDisplayed)
        return;
    m_instructionsDisplayed = true;
    if (InstructionsMovement* board = m_instructionsObjectScript.get())
        board->Show();
    if (Button* button = m_worldInstructionsButton.get()) {
        button->SetInteractable(true);
        button->onClick().AddListener(this, &LevelManager::HideInstructions);
    }
}

void LevelManager::HideInstructions()
{
    if (!m_instructionsDisplayed)
        return;
    // Listeners run while m_instructionsDisplayed is still true and before the board is told to
    // hide, so an answer sent from one of them is still refused.
    OnInstructionsHidden.Raise();
    m_instructionsDisplayed = false;
    if (InstructionsMovement* board = m_instructionsObjectScript.get())
        board->Hide();
    if (Button* button = m_worldInstructionsButton.get()) {
        button->SetInteractable(false);
        // Clears every listener on the button, not just the one ShowInstructions added; anything
        // else that listens to it has to subscribe again.
        button->onClick().RemoveAllListeners();
    }
}

void LevelManager::ExplainMistake(bool validButtonPress)
{
    // No reason means nothing is stored and no event is raised, so m_levelMistakes holds only
    // mistakes that have an explanation.
    std::optional<MistakeReason> reason = MistakeFor(validButtonPress);
    if (!reason)
        return;
    m_levelMistakes.push_back(*reason);
    OnMistakeExplained.Raise(m_levelMistakes.back());
}

std::optional<bool> LevelManager::CurrentObjectIsAcceptable() const
{
    // An empty result means there is no current object to judge, which callers must keep apart
    // from false, an object that should be rejected.
    if (const std::optional<JudgedObjectInfo> info = CurrentObjectInfo())
        return info->acceptable;
    return std::nullopt;
}
