/*
 * Paints the current dialog, if there is one, from back to front between one Begin and End: dimmed
 * screen, card, title and text, then the two buttons.
 */
#include "frontends/desktop/RateDialogOverlay.h"

#include "frontends/desktop/UIRenderer.h"

void RateDialogOverlay::Draw(UIRenderer& ui, int width, int height)
{
    const Dialog* dialog = Current();
    if (!dialog)
        return;
    const Layout l = LayoutFor(width, height);
    // Sizes below are written for a card 460 wide and scaled by this factor: a card 690 wide gives
    // 1.5, so the title's 28 becomes 42.
    const float unit = l.card.width / 460.0f;
    ui.Begin(width, height);
    ui.FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, Color(0.04f, 0.06f, 0.10f, 0.62f));
    ui.Picture("panel", l.card, Color::White());
    // The text above the buttons, the title above it in what is left of the card (three lines
    // of a long title fit).
    const Rect text{l.card.x + 24 * unit, l.accept.yMax() + 14 * unit, l.card.width - 48 * unit, 104 * unit};
    // Here y grows upwards. The 22 units taken off are the 6 below the title and 16 left free
    // under the card's top edge.
    const Rect title{l.card.x + 20 * unit, text.yMax() + 6 * unit, l.card.width - 40 * unit,
                     l.card.yMax() - text.yMax() - 22 * unit};
    ui.Label("<b>" + dialog->title + "</b>", title, 28 * unit, Color::Hex(0x1E2A3A));
    ui.Label(dialog->text, text, 22 * unit, Color::Hex(0x3D4A5C));
    ui.Picture("panel", l.later, Color::Hex(0xDEE2E6));
    ui.Label("<b>" + (dialog->later.empty() ? std::string("Not now") : dialog->later) + "</b>", l.later, 22 * unit,
             Color::Hex(0x1E2A3A));
    ui.Picture("panel", l.accept, Color::Hex(0x27C26C));
    ui.Label("<b>" + (dialog->accept.empty() ? std::string("Rate us") : dialog->accept) + "</b>", l.accept, 22 * unit,
             Color::White());
    ui.End();
}
