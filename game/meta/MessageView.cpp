/*
 * Puts a text into the view's label and closes the view through a delayed call registered by name,
 * so that Open and Close can both cancel a call still pending.
 */
#include "game/meta/MessageView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kAutoClose = "Close";
}

MessageView::MessageView()
{
    RegisterInvocable(kAutoClose, [this] { Close(); });
}

void MessageView::Open(std::any parameters)
{
    // Without this, a notice opened 2 s into a 3 s one would be closed after 1 s by the older
    // call.
    CancelInvoke(kAutoClose);
    std::string text;
    bool hasText = true;
    float seconds = m_displayTime;
    if (const auto* notice = std::any_cast<Notice>(&parameters)) {
        text = notice->text;
        seconds = notice->seconds;
    } else if (const auto* s = std::any_cast<std::string>(&parameters))
        text = *s;
    else if (const auto* c = std::any_cast<const char*>(&parameters))
        text = *c ? *c : "";
    else
        hasText = false;
    if (!hasText)
        Log::Error("MessageView '" + gameObject()->name() + "': the parameter must be a text, got " +
                   (parameters.has_value() ? std::string("another type") : std::string("none")));
    else if (Text* label = gameObject()->GetComponentInChildren<Text>(true))
        label->SetText(std::move(text));
    else
        Log::Error("MessageView '" + gameObject()->name() + "' has no text label to show the message in");
    // Moved from only here, because the pointers read above point into parameters.
    AbstractView::Open(std::move(parameters));
    Invoke(kAutoClose, seconds);
}

void MessageView::Close()
{
    // A close from elsewhere drops the countdown too, or it would cut a later notice short.
    CancelInvoke(kAutoClose);
    AbstractView::Close();
}
