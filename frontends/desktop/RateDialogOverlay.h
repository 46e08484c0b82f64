#pragma once
// The rating dialog drawn in the game's window, for desktops where no native message box
// can be shown: a dimmed screen, a card with the dialog's title and text, and its two
// buttons. While it shows it takes every tap; a tap on a button answers and closes it.
// Layout and hit test are plain geometry here (no SDL, no GL), so they can be tested.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

class UIRenderer;

class RateDialogOverlay {
public:
    struct Dialog {
        std::string title, text, accept, later;
    };
    struct Layout {
        Rect card, accept, later;
    };

    // Card and buttons for a window of `width` x `height` pixels.
    static Layout LayoutFor(int width, int height)
    {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const float unit = std::min(w, h * 0.5625f) / 540.0f;
        const Rect card{w * 0.5f - 230.0f * unit, h * 0.5f - 170.0f * unit, 460.0f * unit, 340.0f * unit};
        const float bw = 190.0f * unit, bh = 64.0f * unit, gap = 20.0f * unit, y = card.y + 24.0f * unit;
        return {card,
                {card.x + card.width * 0.5f + gap * 0.5f, y, bw, bh},
                {card.x + card.width * 0.5f - gap * 0.5f - bw, y, bw, bh}};
    }
    // The answer a tap at `point` gives: true for accept, false for later, none elsewhere.
    static std::optional<bool> ChoiceAt(const Layout& layout, glm::vec2 point)
    {
        if (layout.accept.Contains(point))
            return true;
        if (layout.later.Contains(point))
            return false;
        return std::nullopt;
    }

    // Shows `dialog`; `answer` gets the player's choice once (true: accept).
    void Show(Dialog dialog, std::function<void(bool)> answer);
    bool Showing() const { return m_dialog.has_value(); }
    void Draw(UIRenderer& ui, int width, int height);
    // A tap (screen pixels, origin bottom-left): true when the dialog took it.
    bool Tap(glm::vec2 point, int width, int height);

private:
    std::optional<Dialog> m_dialog;
    std::function<void(bool)> m_answer;
};
