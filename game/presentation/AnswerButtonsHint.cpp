/*
 * Each frame decides whether the hand is due, switches it on or off to match, and computes its
 * position straight from the clock. No progress is stored between frames, so the hand can appear
 * in the middle of a cycle.
 */
#include "game/presentation/AnswerButtonsHint.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/levels/LevelManager.h"

bool AnswerButtonsHint::ShouldShow() const
{
    const LevelManager* level = m_levelManager.get();
    const GameManager* gm = GameManager::Instance();
    const StateManager* states = StateManager::Instance();
    if (!level || !gm || !states)
        return false;
    // The day is read from the store, so it is asked last, when everything else says yes.
    return gm->ActiveLevelManager() == level && states->CurrentState() == GameState::LUGGAGES_SCAN &&
           level->NoItemChecked() && gm->AreButtonsInteractable() && !gm->MoveObjects() && SaveManager::GetLevel() == 1;
}

void AnswerButtonsHint::Update()
{
    GameObject* hand = m_hand.get();
    if (!hand)
        return;
    const bool show = ShouldShow();
    // Touches the object only when its visibility has to change.
    if (hand->activeSelf() != show)
        hand->SetActive(show);
    if (!show)
        return;
    // Half a period on each button: glide over for the first 40 %, then a small tap.
    const float period = m_period > 0.1f ? m_period : 0.1f;
    // Runs from 0 to 2 per period. With a period of 2.4 at time 3.0, t is 0.5: the hand is on its
    // way to the first button, the glide is complete and the tap lowers it by 0.04.
    const float t = std::fmod(Time::time(), period) / period * 2.0f;
    const bool second = t >= 1.0f;
    const float phase = second ? t - 1.0f : t;
    const glm::vec3 from = second ? m_firstButton : m_secondButton;
    const glm::vec3 to = second ? m_secondButton : m_firstButton;
    const float glide = std::fmin(1.0f, phase / 0.4f);
    // Smoothstep, so the glide starts and ends at zero speed.
    const float eased = glide * glide * (3.0f - 2.0f * glide);
    glm::vec3 at = from + (to - from) * eased;
    if (phase > 0.4f)
        at.y -= 0.08f * std::sin((phase - 0.4f) / 0.6f * 3.14159265f);
    hand->transform()->SetLocalPosition(at);
}
