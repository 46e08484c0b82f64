#include "frontends/desktop/RateDialogOverlay.h"

#include "frontends/desktop/UIRenderer.h"

void RateDialogOverlay::Show(Dialog dialog, std::function<void(bool)> answer)
{
    m_dialog = std::move(dialog);
    m_answer = std::move(answer);
}

void RateDialogOverlay::Draw(UIRenderer& ui, int width, int height)
{
    if (!m_dialog)
        return;
    const Layout l = LayoutFor(width, height);
    const float unit = l.card.width / 460.0f;
    ui.Begin(width, height);
    ui.FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, Color(0.04f, 0.06f, 0.10f, 0.62f));
    ui.Picture("panel", l.card, Color::White());
    ui.Label("<b>" + m_dialog->title + "</b>",
             {l.card.x + 20 * unit, l.card.yMax() - 90 * unit, l.card.width - 40 * unit, 70 * unit}, 30 * unit,
             Color::Hex(0x1E2A3A));
    ui.Label(m_dialog->text, {l.card.x + 24 * unit, l.accept.yMax() + 16 * unit, l.card.width - 48 * unit, 140 * unit},
             22 * unit, Color::Hex(0x3D4A5C));
    ui.Picture("panel", l.later, Color::Hex(0xDEE2E6));
    ui.Label("<b>" + (m_dialog->later.empty() ? std::string("Not now") : m_dialog->later) + "</b>", l.later, 22 * unit,
             Color::Hex(0x1E2A3A));
    ui.Picture("panel", l.accept, Color::Hex(0x27C26C));
    ui.Label("<b>" + (m_dialog->accept.empty() ? std::string("Rate us") : m_dialog->accept) + "</b>", l.accept,
             22 * unit, Color::White());
    ui.End();
}

bool RateDialogOverlay::Tap(glm::vec2 point, int width, int height)
{
    if (!m_dialog)
        return false;
    if (const std::optional<bool> choice = ChoiceAt(LayoutFor(width, height), point)) {
        m_dialog.reset();
        std::function<void(bool)> answer = std::move(m_answer);
        m_answer = nullptr;
        if (answer)
            answer(*choice);
    }
    return true;
}
