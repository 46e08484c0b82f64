#pragma once
// The rate box's stand-in where no native message box can be shown: the dialog the game
// asked for (title, text and its two button labels), where its card and buttons sit in a
// window, which button a tap hits, and the player's answer, given once. While it shows it
// takes every tap; a tap on a button answers and closes it. Plain geometry and state (no
// window, no drawing): a front end draws it from Current() and LayoutFor().
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

class RateDialog {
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
    // Takes the dialog off screen without an answer (it was answered elsewhere).
    void Close()
    {
        m_dialog.reset();
        m_answer = nullptr;
    }
    bool Showing() const { return m_dialog.has_value(); }
    // The dialog on screen, if any.
    const Dialog* Current() const { return m_dialog ? &*m_dialog : nullptr; }
    // A tap (window pixels, origin bottom-left) in a window of `width` x `height`: true when
    // the dialog took it.
    bool Tap(glm::vec2 point, int width, int height);

private:
    std::optional<Dialog> m_dialog;
    std::function<void(bool)> m_answer;
};
