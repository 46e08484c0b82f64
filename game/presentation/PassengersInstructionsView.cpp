/*
 * Prepares the clipboard at each opening: the button is armed to run ValidateTutorial and the day
 * line is rewritten. Both use InstructionsView's static helpers, although the view itself derives
 * from AbstractView.
 */
#include "game/presentation/PassengersInstructionsView.h"

#include "engine/ui/Text.h"
#include "game/core/StateManager.h"
#include "game/presentation/InstructionsView.h"

void PassengersInstructionsView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    InstructionsView::ArmOneTimePress(m_clipboardButton.get(), [this] { ValidateTutorial(); });
    if (Text* daytime = m_clipboardDaytime.get())
        daytime->SetText(InstructionsView::DayAndTimeLine());
}

void PassengersInstructionsView::ValidateTutorial()
{
    if (StateManager* states = StateManager::Instance())
        states->ChangeState(GameState::PASSENGERS);
}
