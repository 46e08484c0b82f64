/*
 * Start launches a coroutine that polls the preference store until it refuses writes, waits a
 * little longer, then logs the store's reason and opens the notice once.
 */
#include "game/meta/SaveStatusNotice.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/UIManager.h"
#include "game/meta/MessageView.h"
#include "game/meta/TranslationManager.h"

namespace {
// A fallback store never counts as refusing, and Store() is not even asked for then.
bool StoreRefusesWrites() { return !PlayerPrefs::UsesFallbackStore() && !PlayerPrefs::Store().IsWritable(); }
} // namespace

void SaveStatusNotice::Start() { StartCoroutine(Watch(), "Watch"); }

Routine SaveStatusNotice::Watch()
{
    while (!StoreRefusesWrites())
        co_await WaitForSeconds{kCheckEvery};
    co_await WaitForSeconds{kDelay};
    const std::string reason = PlayerPrefs::Store().StatusReason();
    const TranslationManager* translations = TranslationManager::Instance();
    // Without a translation manager the player still gets a fixed English sentence with the
    // reason.
    std::string text = translations ? translations->GetText(kTextId, std::string_view(reason))
                                    : "Progress will not be kept: " + reason;
    Log::Warning("[Save] progress will not be kept this session: " + reason);
    if (UIManager* router = UIManager::Instance())
        router->OpenViewAdditive(UIView::MESSAGE, MessageView::Notice{std::move(text), kSeconds});
}
