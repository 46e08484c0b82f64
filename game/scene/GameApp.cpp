/*
 * Runs one launch of the game from options to exit. Launch checks its inputs, takes the data dir's
 * lock, opens the preference store, loads the content and builds the scene; Step then drives
 * frames, and Shutdown or ExitProcess closes up. BuildScene is the shared path by which Launch,
 * Restart and SwitchScene get a fresh scene, while store, lock and content stay the same objects
 * across restarts. PlayerPrefs and ContentDatabase are handed raw pointers to objects owned here,
 * so the order of opening and closing matters.
 */
#include "game/scene/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Locale.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentDatabase.h"
#include "game/meta/TranslationManager.h"
#include "game/driver/DriverHooks.h"
#include "game/presentation/CosmeticRandom.h"
#include "game/scene/GameScene.h"
#include "game/scene/ToolkitTestScenes.h"
#include "sdk/notifications/LocalNotifications.h"

GameApp::GameApp(LaunchOptions options) : m_options(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

// Launch locks the parent folder of this path, so the lock and the store follow the same choice of
// data dir.
std::filesystem::path GameApp::prefsFile() const
{
    return m_options.dataDir.empty() ? PrefsStore::DefaultPath() : m_options.dataDir / PrefsStore::kFileName;
}

std::filesystem::path GameApp::InstalledDataDir() { return Application::installedDataDir("airport-security"); }

std::filesystem::path GameApp::DefaultContentDir()
{
    const std::filesystem::path installed = InstalledDataDir();
    std::error_code ec;
    // The error_code overload does not throw: a folder that is missing or cannot be read counts as
    // false, and the path compiled in as AS_CONTENT_DIR is used.
    if (!installed.empty() && std::filesystem::is_directory(installed / "content", ec))
        return installed / "content";
    return AS_CONTENT_DIR;
}

bool GameApp::Launch(std::string& error)
{
    // The root is set before the check below, which reads it back. A bad folder thus ends the
    // launch before a lock is taken or a store is opened.
    Resources::SetContentRoot(m_options.contentDir.empty() ? DefaultContentDir() : m_options.contentDir);
    std::error_code contentError;
    if (!std::filesystem::is_directory(Resources::ContentRoot(), contentError)) {
        error = "content folder '" + Resources::ContentRoot().string() + "' " +
                (contentError ? "cannot be read (" + contentError.message() + ")" : std::string("does not exist"));
        return false;
    }
    Application::SetIdentity("com.studio.airportsecurity", kVersion, "Airport Security");
    Application::SetDataDir(m_options.dataDir);
    // An unknown code is refused with a warning; a language without a table plays in English.
    if (Application::SetLanguageOverride(m_options.lang) && !m_options.lang.empty()) {
        const std::optional<std::string> code = Locale::ParseLanguage(m_options.lang);
        const std::vector<std::string>& tables = TranslationManager::SupportedLangCodes();
        if (code && std::find(tables.begin(), tables.end(), *code) == tables.end()) {
            std::string names;
            // The separator goes in front of every name but the first, so "en" and "de" would give
            // "en, de" with no trailing comma.
            for (const std::string& t : tables)
                names += (names.empty() ? "" : ", ") + t;
            Log::Warning("[Translation] no texts in '" + *code + "' (--lang " + m_options.lang +
                         "); the game is shown in English. Languages: " + names);
        }
    }
    m_instanceLock = std::make_unique<InstanceLock>();
    // Taken before the store is opened further down, so a refused second game never touches the
    // first one's file.
    switch (m_instanceLock->Acquire(prefsFile().parent_path())) {
    case InstanceLock::Result::Acquired: break;
    case InstanceLock::Result::HeldElsewhere:
        if (!m_options.allowSecondInstance) {
            error = "the game is already running with the data dir " + prefsFile().parent_path().string() +
                    (m_instanceLock->holder().empty() ? std::string() : " (process " + m_instanceLock->holder() + ")") +
                    "; close it first, or start with --allow-second-instance";
            return false;
        }
        Log::Warning("[GameApp] another game runs with the data dir " + prefsFile().parent_path().string() +
                     "; starting anyway, as asked");
        break;
    case InstanceLock::Result::Unavailable:
        Log::Warning("[GameApp] " + m_instanceLock->reason() + "; a second game on this data dir would not be noticed");
        break;
    }
    // Names are checked here because BuildScene has no way to report a wrong one.
    if (!m_options.testScene.empty()) {
        const auto& names = ToolkitTestSceneNames();
        if (std::find(names.begin(), names.end(), m_options.testScene) == names.end()) {
            error = "unknown toolkit test scene '" + m_options.testScene + "', expected sample, capping or ab";
            return false;
        }
    }
    Notifications::LocalNotifications::SetLaunchIntent(m_options.openedFromNotification);
    m_prefs = std::make_unique<PrefsStore>(prefsFile()); // trouble is logged and the store still works
    // PlayerPrefs gets a plain pointer while m_prefs keeps ownership; it must be set back to null
    // before the store is destroyed, as Shutdown and ExitProcess do.
    PlayerPrefs::SetStore(m_prefs.get());
    DriverHooks::InstallDriverHooks();
    // A first launch writes its default values (during the build and the first frame's
    // Starts) in one transaction, committed once the first frame has run: a crash before
    // then leaves the new file empty, as it was.
    m_prefs->BeginStartupBatch();
    try {
        m_content = ContentDatabase::Load();
        // A table that is not JSON text by id stops the start. The built-in tables are checked
        // by the test suite, so only a content folder given at launch is checked here.
        if (!m_options.contentDir.empty())
            TranslationManager::ValidateTables();
        // Made current before the observer and the builders run, so both can reach the content
        // through ContentDatabase.
        ContentDatabase::SetCurrent(m_content.get());
        if (m_observer)
            m_observer->Launched(*this, *m_prefs);
        BuildScene();
    } catch (const ContentError& e) {
        error = e.what();
        // BuildScene assigns m_scene before its builders run, so a throw from one of them leaves a
        // half-built scene. Dropping it makes running() false again. Other exception types pass
        // through to the caller.
        m_scene.reset();
        m_prefs->EndStartupBatch();
        return false;
    }
    return true;
}

void GameApp::BuildScene()
{
    // The old scene goes first. The assignment further down would otherwise construct the new one
    // while the old still lived, and the old one's teardown would run after the clock and
    // generators had been reset.
    m_scene.reset();
    if (m_content)
        m_content->ResetRunTimeValues();
    Time::Reset();
    // Without a seed option each build takes the low 32 bits of the steady clock, so a restart
    // gets a new seed; with one, every restart repeats the same seed.
    m_seed =
        m_options.seed.value_or(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Both generators are seeded before the scene exists, so draws made by the builders can be
    // repeated from m_seed too.
    Random::InitState(m_seed);
    CosmeticRandom::InitState(m_seed);
    m_scene = std::make_unique<Scene>();
    m_scene->AddSystem<PlatformSystem>(*m_scene);
    if (m_options.testScene.empty())
        BuildGameScene(*m_scene);
    else
        BuildToolkitTestScene(*m_scene, m_options.testScene); // the name was checked by Launch
}

void GameApp::Restart()
{
    if (m_prefs)
        m_prefs->Save();
    BuildScene();
}

bool GameApp::SwitchScene(const std::string& testScene, std::string& error)
{
    const auto& names = ToolkitTestSceneNames();
    if (!testScene.empty() && std::find(names.begin(), names.end(), testScene) == names.end()) {
        error = "unknown toolkit test scene '" + testScene + "', expected game, sample, capping or ab";
        return false;
    }
    // Stored only after the name has passed, so a refusal leaves the options as well as the scene
    // unchanged. Later calls of Restart stay on this choice.
    m_options.testScene = testScene;
    Restart();
    return true;
}

// Takes things down in reverse order of need: the scene while content and store still exist, then
// the content once it is no longer current, then the store, and the lock last so that no other
// game gets the data dir before the file is closed. A second call finds only null pointers and
// does nothing harmful, which matters because the destructor calls it again.
void GameApp::Shutdown()
{
    m_scene.reset();
    ContentDatabase::SetCurrent(nullptr);
    m_content.reset();
    if (m_prefs) {
        m_prefs->Save();
        PlayerPrefs::SetStore(nullptr);
    }
    m_prefs.reset();
    m_instanceLock.reset();
}

void GameApp::ExitProcess(int code)
{
#if defined(AS_SANITIZED)
    // std::exit does not unwind the stack, so a GameApp living there would not be destroyed; the
    // teardown is called by hand.
    Shutdown();
    std::exit(code);
#else
    if (m_prefs) {
        m_prefs->Save();
        PlayerPrefs::SetStore(nullptr);
    }
    m_prefs.reset(); // closes the database: its WAL is checkpointed and its files released
    m_instanceLock.reset();
    // std::_Exit runs no destructors or atexit handlers and need not flush streams, so buffered
    // output has to be written out before it.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

void GameApp::Step(float delta, float realDelta)
{
    if (!m_scene)
        return;
    if (m_observer)
        m_observer->BeforeFrame(*this, delta, realDelta);
    // Advanced before the frame, so code running in it reads a wall clock that already includes
    // this frame's time.
    WallClock::Advance(realDelta);
    m_scene->Frame(delta, realDelta);
    // True only until the first frame after Launch has run; Restart opens no new batch.
    if (m_prefs && m_prefs->InStartupBatch())
        m_prefs->EndStartupBatch();
    if (m_observer && m_scene)
        m_observer->AfterFrame(*this);
}
