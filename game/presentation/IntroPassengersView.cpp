/*
 * Runs the state change and the wait for a skip tap as two separate routines from opening, so a
 * tap does not shorten the delay before the instructions.
 */
#include "game/presentation/IntroPassengersView.h"

#include "game/core/StateManager.h"

void IntroPassengersView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    StartCoroutine(GoToInstructions(), "GoToInstructions");
    StartCoroutine(WaitForTapSkip(kTapSkipWindow), "WaitForTapSkip");
}

Routine IntroPassengersView::GoToInstructions()
{
    co_await WaitForSeconds{kDelayBeforeInstructions};
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(GameState::PASSENGERSINSTRUCTIONS);
}
