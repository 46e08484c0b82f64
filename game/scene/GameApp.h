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
class InstanceLock;
class PrefsStore;
class ContentDatabase;

struct LaunchOptions {
    std::filesystem::path dataDir;    // empty: the platform's data dir
    std::filesystem::path contentDir; // empty: the built-in content folder
    std::optional<uint32_t> seed;
    std::string lang; // empty: the system language
    bool headless = true;
    // A second game on the same data dir is refused (it would race the first one's writes)
    // unless this is set.
    bool allowSecondInstance = false;
    std::string openedFromNotification; // intent data of the notification that opened the app
    std::string testScene;              // a toolkit test scene instead of the game (sample, capping, ab)
};

class GameApp;

// Watches a launch and its frames: the replay recorder and player. Called on the main thread.
class GameAppObserver {
public:
    virtual ~GameAppObserver() = default;
    // The store is open and the content loaded; the scene is not built yet (its creation
    // hooks have written nothing).
    virtual void Launched(GameApp& /*app*/, const PrefsStore& /*store*/) {}
    // Around every frame that Step runs.
    virtual void BeforeFrame(GameApp& /*app*/, float /*delta*/, float /*realDelta*/) {}
    virtual void AfterFrame(GameApp& /*app*/) {}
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
    // The end of a process that is about to exit: saves and closes the store and releases the
    // data dir as Shutdown does, then leaves the process at once with `code`, without tearing
    // the scene down object by object (the exit takes the memory back in one go). Standard
    // output and error are flushed first. Builds with sanitizers run the full Shutdown and exit
    // normally, so their leak checks still see every object freed.
    [[noreturn]] void ExitProcess(int code);

    // One frame of `delta` seconds (unscaled); `realDelta` is wall time in a window.
    void Step(float delta, float realDelta);
    void Step(float delta) { Step(delta, delta); }

    Scene& scene() { return *m_scene; }
    ContentDatabase& content() { return *m_content; }
    bool running() const { return m_scene != nullptr; }
    const LaunchOptions& options() const { return m_options; }
    std::filesystem::path prefsFile() const;
    // The seed of the running scene's generator (the `--seed`, or one taken from the clock).
    uint32_t seed() const { return m_seed; }
    // One observer at a time; set it before Launch to see the launch. Not owned.
    void SetObserver(GameAppObserver* observer) { m_observer = observer; }

    static constexpr float kFixedStep = 1.0f / 60.0f;
    // The game's version (replays and the store's identity carry it).
    static constexpr const char* kVersion = "1.0.0";

    // Where the game's read-only data lies: `<prefix>/share/airport-security` of an installed
    // game, empty when running from the build tree.
    static std::filesystem::path InstalledDataDir();
    // The content folder a launch uses when `--content` is not given: the installed one,
    // otherwise the source tree's.
    static std::filesystem::path DefaultContentDir();

private:
    void BuildScene();

    LaunchOptions m_options;
    std::unique_ptr<PrefsStore> m_prefs;
    std::unique_ptr<InstanceLock> m_instanceLock;
    std::unique_ptr<ContentDatabase> m_content;
    std::unique_ptr<Scene> m_scene;
    GameAppObserver* m_observer = nullptr;
    uint32_t m_seed = 0;
};
