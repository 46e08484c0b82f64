#pragma once
// Puts the translation of its id into the text label on the same object: a rich-text UI
// label first, then a plain UI label (the engine has no 3D text label; when one comes it
// takes the second place). Without a label it logs "No valid text component found".
#include "game/meta/AbstractTranslated.h"

class TranslatedText : public AbstractTranslated {
public:
    void Translate() override;
};
