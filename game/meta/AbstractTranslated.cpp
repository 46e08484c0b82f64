/*
 * Translates a component once, through a coroutine that polls the translation manager until its
 * table is ready; GetText looks m_id up at call time.
 */
#include "game/meta/AbstractTranslated.h"

#include "game/meta/TranslationManager.h"

void AbstractTranslated::Start()
{
    if (!TranslationManager::Instance())
        return;
    StartCoroutine(WaitUntilReadyThenTranslate(), "WaitUntilReadyThenTranslate");
}

Routine AbstractTranslated::WaitUntilReadyThenTranslate()
{
    while (true) {
        // Fetched anew every frame, because a pointer kept across the wait could outlive the
        // manager.
        const TranslationManager* manager = TranslationManager::Instance();
        if (!manager)
            co_return; // the manager went away while waiting
        if (manager->IsReady())
            break;
        co_await NextFrame{};
    }
    Translate();
}

std::string AbstractTranslated::GetText() const
{
    const TranslationManager* manager = TranslationManager::Instance();
    return manager ? manager->GetText(m_id) : std::string(TranslationManager::kMissing);
}
