#include "game/presentation/DancingCharacter.h"

#include <string>

#include "engine/anim/Animator.h"
#include "game/core/GameManager.h"
#include "game/levels/passengers/PassengerLevelManager.h"
#include "game/presentation/CosmeticRandom.h"

void DancingCharacter::Awake()
{
    AnimatorRandomStart::Awake();
    if (!m_passengerLevelManager)
        if (const GameManager* gm = GameManager::Instance())
            m_passengerLevelManager = dynamic_cast<PassengerLevelManager*>(gm->GetPassengerLevelManager());
    if (PassengerLevelManager* level = m_passengerLevelManager.get()) {
        level->OnLevelStart.Subscribe(this, &DancingCharacter::PlayIdle);
        level->OnLevelComplete.Subscribe(this, &DancingCharacter::PlayRandomAnimation);
    }
    RestartAtRandomTime();
}

void DancingCharacter::OnDestroy()
{
    if (PassengerLevelManager* level = m_passengerLevelManager.get()) {
        level->OnLevelStart.Unsubscribe(this, &DancingCharacter::PlayIdle);
        level->OnLevelComplete.Unsubscribe(this, &DancingCharacter::PlayRandomAnimation);
    }
}

// A trigger that found no transition stays set; the one that would undo this call is reset
// first, so a dance is not cut short by an "Idle" fired while the character already idled.
void DancingCharacter::PlayRandomAnimation()
{
    if (Animator* animator = m_animator.get()) {
        animator->ResetTrigger("Idle");
        animator->SetTrigger(std::to_string(CosmeticRandom::Range(1, 4)));
    }
}

void DancingCharacter::PlayIdle()
{
    if (Animator* animator = m_animator.get()) {
        for (const char* dance : {"1", "2", "3"})
            animator->ResetTrigger(dance);
        animator->SetTrigger("Idle");
    }
}
