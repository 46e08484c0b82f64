#pragma once
// The rating pre-popup (UIView::PRE_NOTATION_POPUP, opened additively by the main menu):
// "yes" shows the rating prompt and is never asked again, "never" stores the refusal,
// "later" closes it and leaves it to be offered in a later run. The first two log the
// custom event "pre_popup_rating" with "rating" 1 or 0.
#include "game/meta/AbstractView.h"

class PreNotationView : public AbstractView {
public:
    // The base opening, in front of every other view (it opens over the menu).
    void Open(std::any parameters) override;

    void DisplayRatePopup();
    void CloseAndDisableNotationPopup();
    void ClosePreNotationPopup();
};
