/*
 * Holds process-wide facts about the running application and passes front-end events on to the
 * game. One ApplicationState, built on first use and without a lock, backs the getters and
 * setters. Values set by the program win over looked-up ones: the language override over the
 * locale, the data folder over the environment. Lookups are made again on each call rather than
 * stored. Pause and focus changes are saved first and announced afterwards.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "engine/scene/Scene.h"

namespace {
constexpr std::size_t kMaxRecordedURLs = 64;
constexpr const char* kDataFolderName = "airport-security";

struct ApplicationState {
    std::string identifier;
    std::string version;
    std::string productName;
    std::string languageOverride;
    std::filesystem::path dataDir;
    Application::URLHandler urlHandler;
    std::string lastURL;
    std::vector<std::string> urls;
    bool paused = false;
    bool focused = true;
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
};

ApplicationState& State()
{
    static ApplicationState state;
    return state;
}

// A non-empty $HOME wins; the user database is the fallback, for instance for a process started
// with a bare environment. An empty result means neither had an answer.
std::filesystem::path HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return {};
}
} // namespace

// These return references into the state, so a later SetIdentity changes the text a caller holds
// on to.
const std::string& Application::identifier() { return State().identifier; }
const std::string& Application::version() { return State().version; }
const std::string& Application::productName() { return State().productName; }

void Application::SetIdentity(std::string identifier, std::string version, std::string productName)
{
    ApplicationState& s = State();
    s.identifier = std::move(identifier);
    s.version = std::move(version);
    s.productName = std::move(productName);
}

std::string Application::systemLanguage()
{
    const ApplicationState& s = State();
    if (!s.languageOverride.empty())
        return s.languageOverride;
    return Locale::LanguageCode(Locale::FromEnvironment());
}

std::string Application::systemLanguageName() { return std::string(Locale::LanguageName(systemLanguage())); }

bool Application::SetLanguageOverride(std::string_view language)
{
    if (language.empty()) {
        State().languageOverride.clear();
        return true;
    }
    const std::optional<std::string> code = Locale::ParseLanguage(language);
    if (!code) {
        Log::Warning("[Application] '" + std::string(language) +
                     "' is not a language code or locale name; keeping the system language");
        return false;
    }
    // The parsed code is stored rather than the text given, so systemLanguage can hand the
    // override out unchanged.
    State().languageOverride = *code;
    return true;
}

std::filesystem::path Application::executableDir()
{
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, and any error becomes an empty
    // path.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path Application::installedDataDir(std::string_view name)
{
    const std::filesystem::path bin = executableDir();
    if (bin.empty())
        return {};
    // For an executable /opt/game/bin/app and the name data this gives /opt/game/share/data.
    const std::filesystem::path dir = (bin.parent_path() / "share" / name).lexically_normal();
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

std::filesystem::path Application::persistentDataPath()
{
    const ApplicationState& s = State();
    if (!s.dataDir.empty())
        return s.dataDir;
    // The XDG base directory rules ignore relative values.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kDataFolderName;
    const std::filesystem::path home = HomeDirectory();
    // Without a home folder the result is relative, so it depends on the working directory.
    if (home.empty())
        return std::filesystem::path(".local") / "share" / kDataFolderName;
    return home / ".local" / "share" / kDataFolderName;
}

void Application::SetDataDir(std::filesystem::path dir) { State().dataDir = std::move(dir); }

void Application::SetOpenURLHandler(URLHandler handler) { State().urlHandler = std::move(handler); }

void Application::OpenURL(std::string_view url)
{
    if (url.empty()) {
        Log::Warning("[Application] OpenURL called with an empty address; ignored");
        return;
    }
    ApplicationState& s = State();
    // Copied before the erase below, so url may itself be a view into lastOpenedURL() or
    // openedURLs().
    s.lastURL = std::string(url);
    // At 64 entries the oldest goes before the new one is added, so the list stays within the
    // limit.
    if (s.urls.size() >= kMaxRecordedURLs)
        s.urls.erase(s.urls.begin());
    s.urls.push_back(s.lastURL);
    Log::Info("[Application] OpenURL " + s.lastURL);
    // The address is already recorded by now, so it is kept even when no handler is installed.
    if (s.urlHandler) {
        const URLHandler handler = s.urlHandler; // the handler may install another one
        handler(s.lastURL);
    }
}

const std::string& Application::lastOpenedURL() { return State().lastURL; }
const std::vector<std::string>& Application::openedURLs() { return State().urls; }

void Application::ClearOpenedURLs()
{
    State().urls.clear();
    State().lastURL.clear();
}

void Application::NotifyPause(bool paused)
{
    // Set before anyone is told, so isPaused() already gives the new state inside a component's
    // pause callback.
    State().paused = paused;
    // Without a current scene the event below is still raised.
    if (Scene* scene = Scene::Current())
        scene->SendApplicationPause(paused);
    State().pauseChanged.Raise(paused);
}

// Focus goes to the event alone; unlike pause, it is not sent to the scene.
void Application::NotifyFocus(bool focused)
{
    State().focused = focused;
    State().focusChanged.Raise(focused);
}

bool Application::isPaused() { return State().paused; }
bool Application::isFocused() { return State().focused; }
Event<bool>& Application::pauseChanged() { return State().pauseChanged; }
Event<bool>& Application::focusChanged() { return State().focusChanged; }
