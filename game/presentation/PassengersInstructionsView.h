#pragma once
// The clipboard of a passenger level (UIView::PASSENGERSINSTRUCTIONS): the day and the time
// of day over a fixed text, and the button that starts play (PASSENGERS), once per opening.
#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"

class Button;
class Text;

class PassengersInstructionsView : public AbstractView {
public:
    Ref<Button> m_clipboardButton;
    Ref<Text> m_clipboardDaytime;

    void Open(std::any parameters) override;
    void ValidateTutorial();
};
