/*
 * Holds one dialog at a time; showing another replaces it and drops the earlier callback
 * unanswered.
 */
#include "sdk/ratebox/RateDialog.h"

void RateDialog::Show(Dialog dialog, std::function<void(bool)> answer)
{
    m_dialog = std::move(dialog);
    m_answer = std::move(answer);
}

bool RateDialog::Tap(glm::vec2 point, int width, int height)
{
    if (!m_dialog)
        return false;
    if (const std::optional<bool> choice = ChoiceAt(LayoutFor(width, height), point)) {
        // Cleared before the callback runs, so that the callback may show the next dialog.
        m_dialog.reset();
        std::function<void(bool)> answer = std::move(m_answer);
        m_answer = nullptr;
        if (answer)
            answer(*choice);
    }
    return true;
}
