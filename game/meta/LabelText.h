#pragma once
// Writing texts into a screen's labels, shared by the screens that fill their labels
// themselves.
#include <string>

#include "engine/scene/Ref.h"

class Text;

// The text of translation `id` in the player's language; the id itself when no translation
// manager runs (a screen built on its own).
std::string TranslatedText(const char* id);
// Writes `text` into `label` when the label exists.
void WriteLabel(const Ref<Text>& label, const std::string& text);
