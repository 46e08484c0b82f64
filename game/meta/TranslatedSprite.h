#pragma once
// Shows the translated picture of its id (TranslationManager::GetSprite) on the UI image of
// the same object, sized to the picture when m_nativeSize, or else on its sprite renderer.
// Without a picture in either language the object keeps the picture it had.
#include "game/meta/AbstractTranslated.h"

class TranslatedSprite : public AbstractTranslated {
public:
    bool m_nativeSize = false;

    void Translate() override;
};
