#include "game/meta/SaveStatusNotice.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/UIManager.h"
#include "game/meta/MessageView.h"
#include "game/meta/TranslationManager.h"

void SaveStatusNotice::Start()
{
    if (PlayerPrefs::UsesFallbackStore() || PlayerPrefs::Store().IsWritable())
        return;
    StartCoroutine(Show(), "Show");
}

Routine SaveStatusNotice::Show()
{
    co_await WaitForSeconds{kDelay};
    const std::string reason = PlayerPrefs::Store().NotWritableReason();
    const TranslationManager* translations = TranslationManager::Instance();
    std::string text = translations ? translations->GetText(kTextId, std::string_view(reason))
                                    : "Progress will not be kept: " + reason;
    Log::Warning("[Save] progress will not be kept this session: " + reason);
    if (UIManager* router = UIManager::Instance())
        router->OpenViewAdditive(UIView::MESSAGE, MessageView::Notice{std::move(text), kSeconds});
}
