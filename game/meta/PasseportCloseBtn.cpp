/*
 * Sends the game back to MENU on a tap; with no StateManager, or already in MENU, nothing happens.
 */
#include "game/meta/PasseportCloseBtn.h"

#include "game/core/StateManager.h"

void PasseportCloseBtn::OnPointerUpAsButton(const PointerEventData& /*eventData*/) { OnTap(); }

void PasseportCloseBtn::OnTap()
{
    StateManager* states = StateManager::Instance();
    if (states && states->CurrentState() != GameState::MENU)
        states->ChangeState(GameState::MENU);
}
