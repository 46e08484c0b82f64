#pragma once
// Engine-style static access to the preference store: PlayerPrefs::GetInt("Day", 1).
//
// The app opens the real store at start and installs it with SetStore; until then (and in
// unit tests of game code) an in-memory store answers, so no file is needed. The facade
// does not own the installed store; the fallback lives for the whole process, so a test
// that uses it starts with DeleteAll(). See PrefsStore for types, durability, bad files.
// Main thread only.
#include <string>
#include <string_view>

class PrefsStore;

class PlayerPrefs {
public:
    // nullptr goes back to the in-memory store (which keeps its values).
    static void SetStore(PrefsStore* store);
    static PrefsStore& Store();
    static bool UsesFallbackStore();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes the store to its file (a WAL checkpoint). Values are already safe against
    // the process being killed once their Set returned.
    static void Save();
};
