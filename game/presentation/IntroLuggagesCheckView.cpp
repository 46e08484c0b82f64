/*
 * Starts two routines side by side on opening, one that changes the game state after a delay and
 * one that waits for a skip tap, neither awaiting the other.
 */
#include "game/presentation/IntroLuggagesCheckView.h"

#include "game/core/StateManager.h"

void IntroLuggagesCheckView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    StartCoroutine(GoToInstructions(), "GoToInstructions");
    StartCoroutine(WaitForTapSkip(kTapSkipWindow), "WaitForTapSkip");
}

Routine IntroLuggagesCheckView::GoToInstructions()
{
    co_await WaitForSeconds{kDelayBeforeInstructions};
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(GameState::LUGGAGES_CHECK_INSTRUCTIONS);
}
