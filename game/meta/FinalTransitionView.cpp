/*
 * Starts the plane's clip, waits, and then changes to the unlock progression.
 */
#include "game/meta/FinalTransitionView.h"

#include "game/core/StateManager.h"
#include "game/meta/DayEndView.h"
#include "game/meta/UIFadeTransition.h"

void FinalTransitionView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    StartCoroutine(Flight(), "Flight");
}

Routine FinalTransitionView::Flight()
{
    DayEndView::SetClipTime(m_airplaneAnimation.get(), DayEndView::kClip, m_startingTimeForAirplaneAnimation);
    co_await WaitForSeconds{m_transitionTime};
    // Captures nothing, so the crossfade may call it after this routine has ended.
    auto toUnlocks = [] {
        if (StateManager* states = StateManager::Instance())
            states->ChangeState(GameState::UNLOCKPROGRESSION);
    };
    // Without a fade the state changes directly, so the flow still moves on.
    if (UIFadeTransition* fade = UIFadeTransition::Instance())
        fade->PlayCrossfade(toUnlocks);
    else
        toUnlocks();
}
