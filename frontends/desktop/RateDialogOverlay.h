#pragma once
// The rate box's stand-in (sdk/ratebox/RateDialog) drawn in the game's window, for desktops
// where no native message box can be shown: a dimmed screen, a card with the dialog's title
// and text, and its two buttons, laid out as RateDialog::LayoutFor places them. Showing,
// taps and the answer are RateDialog's.
#include "sdk/ratebox/RateDialog.h"

class UIRenderer;

class RateDialogOverlay : public RateDialog {
public:
    void Draw(UIRenderer& ui, int width, int height);
};
