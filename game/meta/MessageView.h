#pragma once
// A short timed notice: Open(std::string) puts the text into the first text label under the
// view, shows it and closes it m_displayTime seconds later. Opening it again while it shows
// restarts the countdown. No flow of the game opens it; it is there for short notices
// (view id MESSAGE).
#include "game/meta/AbstractView.h"

class MessageView : public AbstractView {
public:
    float m_displayTime = 3.0f;

    MessageView();

    // `parameters` holds the text (std::string or const char*); anything else leaves the
    // label as it is and logs an error.
    void Open(std::any parameters) override;
    void Close() override;
};
