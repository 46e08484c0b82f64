#pragma once
// Base of the components that show a translated text or picture by id. When the scene
// starts, and only when a TranslationManager exists, it waits frame by frame until the
// table is ready and then calls Translate() once. Deactivating the object before that
// stops the wait (the component is then not translated in this run).
#include <string>

#include "engine/scene/Component.h"

class AbstractTranslated : public Component {
public:
    std::string m_id; // the translation id; set in the scene

    void Start() override;

    // Shows the translation; empty here.
    virtual void Translate() {}
    // The translation of m_id ("MISSING" without a manager or without the id).
    std::string GetText() const;

private:
    Routine WaitUntilReadyThenTranslate();
};
