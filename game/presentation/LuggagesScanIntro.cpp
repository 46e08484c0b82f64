/*
 * Starts two coroutines side by side on opening: a timed move to INSTRUCTIONS, which is skipped
 * when no StateManager exists, and the wait for a tap.
 */
#include "game/presentation/LuggagesScanIntro.h"

#include "game/core/StateManager.h"

void LuggagesScanIntro::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    StartCoroutine(GoToInstructions(), "GoToInstructions");
    StartCoroutine(WaitForTapSkip(kTapSkipWindow), "WaitForTapSkip");
}

Routine LuggagesScanIntro::GoToInstructions()
{
    co_await WaitForSeconds{kDelayBeforeInstructions};
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(GameState::INSTRUCTIONS);
}
