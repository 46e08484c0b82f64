#pragma once
// A short timed notice: Open(std::string) puts the text into the first text label under the
// view, shows it and closes it m_displayTime seconds later (Open(Notice) for a notice of its
// own duration). Opening it again while it shows restarts the countdown. It is there for
// short notices (view id MESSAGE): the save store's "progress will not be kept" at start.
#include <string>

#include "game/meta/AbstractView.h"

class MessageView : public AbstractView {
public:
    float m_displayTime = 3.0f;

    struct Notice {
        std::string text;
        float seconds = 3.0f;
    };

    MessageView();

    // `parameters` holds the text (std::string or const char*); anything else leaves the
    // label as it is and logs an error.
    void Open(std::any parameters) override;
    void Close() override;
};
