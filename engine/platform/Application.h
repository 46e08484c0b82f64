#pragma once
// The running application as game code sees it, engine style (`Application::version()`).
//
//   identity      identifier, version and product name, set by the game at start
//   language      the player's language as a two-letter code, from the locale or `--lang`
//   data folder   where the preference store and the local event logs live
//   install       where the executable and its installed, read-only data are
//   URLs          OpenURL goes to the front end's handler (desktop: the browser;
//                 headless: only recorded); the last URLs are kept for the driver and tests
//   pause, focus  the front end reports them; pause reaches every live component's
//                 OnApplicationPause through Scene::SendApplicationPause
// Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

class Application {
public:
    // --- identity --------------------------------------------------------------------
    static const std::string& identifier();  // e.g. "com.company.game"; empty until set
    static const std::string& version();     // e.g. "1.2"
    static const std::string& productName(); // shown to the player
    static void SetIdentity(std::string identifier, std::string version, std::string productName);

    // --- language --------------------------------------------------------------------
    // Lower-case ISO 639 code: the override when one is set, otherwise the process locale's
    // language; "en" when the locale is "C", "POSIX", unset or unparsable.
    static std::string systemLanguage();
    // English name of systemLanguage() ("Portuguese"), "Unknown" for codes not in the table.
    static std::string systemLanguageName();
    // `--lang`: a code or locale name ("pt", "pt_BR.UTF-8"); empty clears the override. A
    // value that names no language is refused with a warning (answers false).
    static bool SetLanguageOverride(std::string_view language);

    // --- data folder -----------------------------------------------------------------
    // `--data-dir` when given, otherwise $XDG_DATA_HOME/airport-security (when that is an
    // absolute path), otherwise ~/.local/share/airport-security. Not created here.
    static std::filesystem::path persistentDataPath();
    static void SetDataDir(std::filesystem::path dir); // empty restores the default

    // --- install ---------------------------------------------------------------------
    // Folder of the running executable (from /proc/self/exe); empty when it cannot be read.
    static std::filesystem::path executableDir();
    // `<executableDir>/../share/<name>` when that folder exists (an installed program's
    // read-only data, as `cmake --install` lays it out), otherwise empty.
    static std::filesystem::path installedDataDir(std::string_view name);

    // --- URLs ------------------------------------------------------------------------
    using URLHandler = std::function<void(const std::string& url)>;
    static void SetOpenURLHandler(URLHandler handler); // front end; empty: record only
    static void OpenURL(std::string_view url);
    static const std::string& lastOpenedURL();
    static const std::vector<std::string>& openedURLs(); // most recent last, bounded
    static void ClearOpenedURLs();

    // --- pause and focus (called by the front end) -----------------------------------
    // Every call is forwarded, also a repeated state, as the engine family does.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static bool isPaused();
    static bool isFocused();
    // Raised after the scene has been told; for engine services that are not components.
    static Event<bool>& pauseChanged();
    static Event<bool>& focusChanged();
};
