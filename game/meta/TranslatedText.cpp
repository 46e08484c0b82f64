/*
 * Writes the translated text into one label among those on the object, leaving the others alone.
 */
#include "game/meta/TranslatedText.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void TranslatedText::Translate()
{
    Text* label = nullptr;
    const std::vector<Text*> labels = gameObject()->GetComponents<Text>();
    for (Text* candidate : labels)
        if (candidate->richText()) {
            label = candidate;
            break;
        }
    // Without a rich-text label the first in the list serves; an empty list leaves null.
    if (!label && !labels.empty())
        label = labels.front();
    if (!label) {
        Log::Warning("No valid text component found");
        return;
    }
    label->SetText(GetText());
}
