#pragma once
// The intro of a check-in level (UIView::LUGGAGES_CHECK_INTRO), shown while the camera flies
// to the check-in desk: 0.3 s after opening it moves on to LUGGAGES_CHECK_INSTRUCTIONS; a
// tap within the first 1.1 s fast-forwards the camera flight.
#include "game/meta/AbstractView.h"

class IntroLuggagesCheckView : public AbstractView {
public:
    static constexpr float kDelayBeforeInstructions = 0.3f;
    static constexpr float kTapSkipWindow = 1.1f;

    void Open(std::any parameters) override;

private:
    Routine GoToInstructions();
};
