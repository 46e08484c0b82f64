#include "game/scene/GameApp.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentDatabase.h"
#include "game/meta/TranslationManager.h"
#include "game/scene/DriverHooks.h"
#include "game/scene/GameScene.h"
#include "game/scene/ToolkitTestScenes.h"
#include "sdk/notifications/LocalNotifications.h"

GameApp::GameApp(LaunchOptions options) : m_options(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

std::filesystem::path GameApp::prefsFile() const
{
    return m_options.dataDir.empty() ? PrefsStore::DefaultPath() : m_options.dataDir / PrefsStore::kFileName;
}

bool GameApp::Launch(std::string& error)
{
    Resources::SetContentRoot(m_options.contentDir.empty() ? std::filesystem::path(AS_CONTENT_DIR)
                                                           : m_options.contentDir);
    if (!std::filesystem::is_directory(Resources::ContentRoot())) {
        error = "content folder '" + Resources::ContentRoot().string() + "' does not exist";
        return false;
    }
    Application::SetIdentity("com.studio.airportsecurity", "1.0.0", "Airport Security");
    Application::SetDataDir(m_options.dataDir);
    Application::SetLanguageOverride(m_options.lang); // an unknown code is refused with a warning
    if (!m_options.testScene.empty()) {
        const auto& names = ToolkitTestSceneNames();
        if (std::find(names.begin(), names.end(), m_options.testScene) == names.end()) {
            error = "unknown toolkit test scene '" + m_options.testScene + "', expected sample, capping or ab";
            return false;
        }
    }
    Notifications::LocalNotifications::SetLaunchIntent(m_options.openedFromNotification);
    m_prefs = std::make_unique<PrefsStore>();
    m_prefs->Open(prefsFile()); // trouble is logged and the store still works
    PlayerPrefs::SetStore(m_prefs.get());
    DriverHooks::InstallDriverHooks();
    try {
        m_content = ContentDatabase::Load();
        TranslationManager::ValidateTables(); // a table that is not JSON text by id stops the start
        ContentDatabase::SetCurrent(m_content.get());
        BuildScene();
    } catch (const ContentError& e) {
        error = e.what();
        m_scene.reset();
        return false;
    }
    return true;
}

void GameApp::BuildScene()
{
    m_scene.reset();
    if (m_content)
        m_content->ResetRunTimeValues();
    Time::Reset();
    const uint32_t seed = m_options.seed.value_or(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::InitState(seed);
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
    m_options.testScene = testScene;
    Restart();
    return true;
}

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
}

void GameApp::Step(float delta, float realDelta)
{
    if (m_scene)
        m_scene->Frame(delta, realDelta);
}
