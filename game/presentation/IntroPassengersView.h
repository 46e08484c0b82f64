#pragma once
// The intro of a passenger level (UIView::PASSENGERS_INTRO), shown while the camera flies to
// the body scanner: 0.3 s after opening it moves on to PASSENGERSINSTRUCTIONS; a tap within
// the first 1.3 s fast-forwards the camera flight.
#include "game/meta/AbstractView.h"

class IntroPassengersView : public AbstractView {
public:
    static constexpr float kDelayBeforeInstructions = 0.3f;
    static constexpr float kTapSkipWindow = 1.3f;

    void Open(std::any parameters) override;

private:
    Routine GoToInstructions();
};
