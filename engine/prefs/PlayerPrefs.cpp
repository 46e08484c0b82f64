/*
 * Forwards static preference calls to whichever store is current. Store chooses between the
 * installed pointer and the in-memory fallback anew on each call, so SetStore takes effect at the
 * next access. Values are not carried from one store to the other.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/PrefsStore.h"

namespace {
PrefsStore*& Installed()
{
    static PrefsStore* store = nullptr;
    return store;
}

PrefsStore& Fallback()
{
    static PrefsStore store; // in memory
    return store;
}
} // namespace

// Only the pointer is kept, so the store must stay alive while installed: pass nullptr or another
// store before destroying it.
void PlayerPrefs::SetStore(PrefsStore* store) { Installed() = store; }
PrefsStore& PlayerPrefs::Store() { return Installed() ? *Installed() : Fallback(); }
bool PlayerPrefs::UsesFallbackStore() { return Installed() == nullptr; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }
