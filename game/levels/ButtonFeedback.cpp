/*
 * Funnels pointer releases and polled keys into Press, which checks a row of conditions before
 * handing the answer to the active level manager. The buttons go off only after the level has
 * taken the answer, so a refused press leaves them as they were. Awake must run before any
 * animation, because it records the resting height the animation starts from and returns to.
 */
#include "game/levels/ButtonFeedback.h"

#include "engine/input/KeyInput.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/levels/LevelManager.h"

namespace {
bool IsPlayState(GameState state)
{
    return state == GameState::LUGGAGES_SCAN || state == GameState::PASSENGERS || state == GameState::LUGGAGES_CHECK;
}
} // namespace

void ButtonFeedback::Awake()
{
    m_feedbackPS = gameObject()->GetComponentInChildren<ParticleSystem>(true);
    m_startingLocalY = transform()->localPosition().y;
}

void ButtonFeedback::OnPointerUpAsButton(const PointerEventData& /*eventData*/) { Press(); }

void ButtonFeedback::Update()
{
    KeyInput* keys = KeyInput::Find(gameObject()->scene());
    const StateManager* states = StateManager::Instance();
    if (!keys || !states || !IsPlayState(states->CurrentState()))
        return;
    const KeyCode mine[] = {isApproveButton ? KeyCode::RightArrow : KeyCode::LeftArrow,
                            isApproveButton ? KeyCode::PadRight : KeyCode::PadLeft,
                            isApproveButton ? KeyCode::PadA : KeyCode::PadX};
    bool pressed = false;
    // The loop has no early exit, so two keys arriving in one frame are both consumed and still
    // give a single press.
    for (KeyCode key : mine)
        pressed |= keys->Consume(key);
    if (pressed)
        Press();
}

bool ButtonFeedback::Press()
{
    const StateManager* states = StateManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!states || !gm || !IsPlayState(states->CurrentState()) || gm->MoveObjects() || !gm->AreButtonsInteractable())
        return false;
    LevelManager* level = gm->ActiveLevelManager();
    if (!level || !level->OnButtonPressed(isApproveButton))
        return false;
    if (ParticleSystem* ps = m_feedbackPS.get())
        ps->Play();
    gm->SetAreButtonsInteractable(false);
    PlayFeedback();
    return true;
}

void ButtonFeedback::PlayFeedback()
{
    Transform* t = transform();
    // SetTarget(t) below is what lets this kill find an earlier press animation. Resetting to the
    // recorded height then keeps an interrupted press from starting lower: a button resting at 0.5
    // goes to 0.4 and back to 0.5.
    DOKill(t);
    t->SetLocalPosition({t->localPosition().x, m_startingLocalY, t->localPosition().z});
    Tweens::Sequence()
        .Append(DOLocalMoveY(t, m_startingLocalY - kPressDepth, kPressHalfDuration))
        .Append(DOLocalMoveY(t, m_startingLocalY, kPressHalfDuration).SetEase(Ease::OutBack))
        .SetTarget(t);
}
