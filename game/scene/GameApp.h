#pragma once
// The application: one launch of the game on a data dir. Owns the preference store, the
// loaded content and the one scene, and steps frames. `Restart` closes the app and
// launches it again on the same data dir (a new scene, the same store), as a player who
// quits and comes back.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class Scene;
class PrefsStore;
class ContentDatabase;

struct LaunchOptions {
    std::filesystem::path dataDir;    // empty: the platform's data dir
    std::filesystem::path contentDir; // empty: the built-in content folder
    std::optional<uint32_t> seed;
    std::string lang;                 // empty: the system language
    bool headless = true;
    std::string openedFromNotification; // intent data of the notification that opened the app
    std::string testScene;              // a toolkit test scene instead of the game (sample, capping, ab)
};

class GameApp {
public:
    explicit GameApp(LaunchOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Opens the store, loads and validates the content, builds the scene. On failure
    // `error` holds one clear message (for bad content: file, place, what was expected).
    bool Launch(std::string& error);
    void Restart();
    // Restarts on the toolkit test scene `testScene` (empty: the game); false, with the
    // reason, for an unknown name (the running scene stays).
    bool SwitchScene(const std::string& testScene, std::string& error);
    void Shutdown();

    // One frame of `delta` seconds (unscaled); `realDelta` is wall time in a window.
    void Step(float delta, float realDelta);
    void Step(float delta) { Step(delta, delta); }

    Scene& scene() { return *m_scene; }
    ContentDatabase& content() { return *m_content; }
    bool running() const { return m_scene != nullptr; }
    const LaunchOptions& options() const { return m_options; }
    std::filesystem::path prefsFile() const;

    static constexpr float kFixedStep = 1.0f / 60.0f;

private:
    void BuildScene();

    LaunchOptions m_options;
    std::unique_ptr<PrefsStore> m_prefs;
    std::unique_ptr<ContentDatabase> m_content;
    std::unique_ptr<Scene> m_scene;
};
