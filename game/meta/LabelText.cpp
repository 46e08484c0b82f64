/*
 * Looks up translations and writes labels, coping with a translation manager or a label that does
 * not exist.
 */
#include "game/meta/LabelText.h"

#include "engine/ui/Text.h"
#include "game/meta/TranslationManager.h"

std::string TranslatedText(const char* id)
{
    const TranslationManager* tm = TranslationManager::Instance();
    return tm ? tm->GetText(id) : std::string(id);
}

void WriteLabel(const Ref<Text>& label, const std::string& text)
{
    if (Text* t = label.get())
        t->SetText(text);
}
