#include "frontends/desktop/DesktopMain.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/BackButton.h"
#include "engine/platform/Screen.h"
#include "engine/render/ScreenSize.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "frontends/headless/LaunchArgs.h"
#include "frontends/desktop/AdOverlay.h"
#include "frontends/desktop/DesktopAudio.h"
#include "frontends/desktop/DesktopBench.h"
#include "frontends/desktop/DesktopGallery.h"
#include "frontends/desktop/DesktopInput.h"
#include "frontends/desktop/sdlfree/DesktopNotifications.h"
#include "frontends/desktop/DesktopPlatform.h"
#include "frontends/desktop/DesktopRumble.h"
#include "frontends/desktop/sdlfree/DesktopScript.h"
#include "frontends/desktop/DevOverlay.h"
#include "frontends/desktop/FontAtlas.h"
#include "frontends/desktop/FrameRenderer.h"
#include "frontends/desktop/GL.h"
#include "frontends/desktop/GLShader.h"
#include "frontends/desktop/GLWindow.h"
#include "frontends/desktop/IconLibrary.h"
#include "frontends/desktop/Png.h"
#include "frontends/desktop/RateDialogOverlay.h"
#include "frontends/desktop/SceneRenderer.h"
#include "frontends/desktop/sdlfree/ScreenshotPath.h"
#include "frontends/desktop/TextureCache.h"
#include "frontends/desktop/UIRenderer.h"
#include "frontends/headless/Bot.h"
#include "frontends/headless/Driver.h"
#include "frontends/headless/Replay.h"
#include "game/core/GameState.h"
#include "game/core/StateManager.h"
#include "game/meta/UIFadeTransition.h"
#include "game/driver/DriverHooks.h"
#include "game/scene/GameApp.h"

using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {
// Taken while the program's statics start, which is as close to the process start as the
// program itself can see (the benchmark also measures from outside).
const Clock::time_point kProcessStart = Clock::now();

// The last run kept in memory (the "save replay" key) holds this many lines at most: about
// half an hour of play in a window (a line of deltas every frame).
constexpr std::size_t kMemoryReplayLines = 250'000;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// AS_TRACE_START=1 prints how long each step of the start took and the peak resident
// memory so far (stderr).
void TraceStart(const char* step)
{
    static const bool on = std::getenv("AS_TRACE_START") != nullptr;
    if (!on)
        return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "start: %-22s %7.1f ms %7.1f MiB\n", step, Seconds(Clock::now() - kProcessStart) * 1000.0,
                 usage.ru_maxrss / 1024.0);
}

void SetWindowIcon(SDL_Window* window)
{
    const auto file = IconLibrary::EmojiFile("1f6c2"); // passport control
    ImageRGBA image;
    std::string error;
    if (!file || !Png::Load(*file, image, error))
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// The window stands for a phone 360 density-independent points wide (in its short side),
// so dp-sized things (banners) keep their phone proportions; 1080 pixels make the headless
// default of 480 dpi.
float PhoneDpi(int width, int height) { return 160.0f * static_cast<float>(std::min(width, height)) / 360.0f; }

void ApplyScreen(Scene& scene, int width, int height)
{
    Replay::Record(Replay::kScreen, std::to_string(width) + " " + std::to_string(height) + " " +
                                        Replay::Number(PhoneDpi(width, height)));
    Screen::SetResolution(width, height);
    Screen::SetDpi(PhoneDpi(width, height));
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    ScreenSize::Set(width, height);
    UISystem* ui = UISystem::For(scene);
    ui->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ui->ResetSafeArea();
}

std::filesystem::path DefaultScreenshotPath()
{
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return FreeScreenshotPath(Application::persistentDataPath() / "screenshots", stamp);
}

std::string CurrentStateName()
{
    const StateManager* states = StateManager::Instance();
    return states ? EnumName(states->CurrentState()) : std::string();
}

// Starts SDL's video. 0 when it is up, else the exit code (the reason is printed).
int StartVideo()
{
    // Without a display SDL falls back to drivers that draw nowhere: the game would run
    // unseen, spending the CPU. Say so instead, unless a driver was asked for by name.
    const char* askedDriver = std::getenv("SDL_VIDEODRIVER");
    const bool driverAsked = askedDriver && *askedDriver;
    const auto noDisplay = [] {
        std::fprintf(stderr, "airport-security: there is no display to open the game's window on (neither DISPLAY "
                             "nor WAYLAND_DISPLAY is set); run it from a desktop session, under xvfb-run, or with "
                             "--headless for the driver and the bots\n");
        return 2;
    };
    const auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    if (!driverAsked && unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
        return noDisplay();
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "airport-security: cannot open a window (%s); run with --headless for the driver\n",
                     SDL_GetError());
        return 1;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !driverAsked && driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        SDL_Quit();
        return noDisplay();
    }
    return 0;
}

// The game in an open window, from its launch to the end of the frame loop.
class DesktopSession {
public:
    DesktopSession(const LaunchArgs& args, GLWindow& win)
        : m_args(args), m_win(win), m_replaying(!args.replay.empty()), m_galleryRun(!args.gallery.empty()),
          m_interactive(args.screenshot.empty() && args.script.empty() && args.benchFrames == 0 && !m_replaying &&
                        !m_galleryRun && args.bot.empty()),
          m_bench(args.benchFrames)
    {}
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // The renderer, the sound device (opening meanwhile), the game, the front end's parts.
    // False with `exitCode` set when something cannot start.
    bool Start(std::unique_ptr<DesktopAudio> audio, const DesktopScript& script);
    // The frame loop until the window closes, the game stops or the run has done its job.
    void Run();
    int exitCode() const { return m_exitCode; }

private:
    bool StartReplayOrRecord();
    void StartNotifications();
    void AddScreenshotCommand();
    void HandleEvents();
    void CheckAudio();
    // A frame of `--gallery`: the game at the fixed step, pictures only of new screens.
    void GalleryFrame();
    // A frame of any other run; false when the loop must end before drawing.
    bool PlayFrame(float step, float realStep);
    void DrawOverlay(float real);
    void SaveRequested();
    void AfterFirstFrame();
    void Render();
    bool SaveScreenshot(const std::filesystem::path& path, std::string& why);

    const LaunchArgs& m_args;
    GLWindow& m_win;
    const bool m_replaying;
    const bool m_galleryRun;
    const bool m_interactive;
    int m_exitCode = 0;

    FrameRenderer m_renderer;
    std::string m_glName;
    // After a frame that built a GL program the driver's GLSL compiler lets go of what it keeps
    // between compiles, and the heap hands its free pages back (so too after pictures' textures
    // were released).
    unsigned m_programsBuilt = 0;
    unsigned m_picturesReleased = 0;
    DesktopAudio* m_audioOpening = nullptr; // until the device has opened or is known missing
    // Controllers are opened once the first frame is up (and the sound device has settled):
    // finding them takes a while and nothing needs them sooner (a controller plugged in
    // later is picked up anyway).
    std::optional<DesktopRumble> m_rumble;

    // A replay starts from its own save in a folder of its own; any other run is recorded
    // (to --record, else in memory for the save-replay key), so it needs a known seed.
    Replay::Player m_player;
    std::filesystem::path m_replayDir;
    std::optional<Replay::Recorder> m_recorder;
    std::unique_ptr<GameApp> m_app;

    // Come-back notifications through the user's service manager and the desktop's
    // notification service, for a person at the window only (not scripts or screenshots).
    std::unique_ptr<DesktopNotifications> m_notifications;

    int m_width = 0, m_height = 0;
    float m_dpi = 0;
    std::unique_ptr<DesktopPlatform> m_platform;
    std::unique_ptr<Driver> m_driver;
    std::unique_ptr<DevOverlay> m_overlay;
    std::unique_ptr<DesktopInput> m_input;
    DesktopScript m_script;
    // `--bot MODE` plays in the window; `--gallery DIR` too (perfect unless told), faster.
    std::unique_ptr<BotPlayer> m_bot;
    Gallery m_gallery;
    GalleryTour m_tour;
    DesktopBench m_bench;

    bool m_suppressRender = false;
    bool m_rendered = false;
    unsigned m_sceneSerial = 0;
    bool m_running = false;
    bool m_paused = false;
    bool m_wantScreenshot = false;
    bool m_wantReplay = false;
    Clock::time_point m_loopStart;
    Clock::time_point m_last;
    double m_elapsed = 0;
    int m_frame = 0;
    float m_fpsSmoothed = 60.0f, m_frameMsSmoothed = 16.0f;
};

DesktopSession::~DesktopSession()
{
    DriverHooks::AddCommand("screenshot", "screenshot PATH.png: saves the window's picture (desktop only)",
                            [](const DriverHooks::Args&, json&) { throw DriverError("the window is closed"); });
    if (m_app) {
        if (m_app->running())
            m_app->scene().SetRenderHook({});
        if (m_recorder && m_app->running())
            m_recorder->Finish(*m_app);
        m_app->Shutdown();
    }
    Audio::SetBackend(nullptr); // closes the device while SDL is up
    Notifications::LocalNotifications::SetCurrent(nullptr);
    if (m_replaying && m_args.launch.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_replayDir, ec);
    }
}

bool DesktopSession::Start(std::unique_ptr<DesktopAudio> audio, const DesktopScript& script)
{
    m_script = script;
    m_glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string error, fontError;
    if (!m_renderer.Init(error, fontError)) {
        std::fprintf(stderr, "airport-security: the renderer cannot start: %s\n", error.c_str());
        m_exitCode = 1;
    }
    if (!fontError.empty())
        Log::Error("renderer: " + fontError + "; text is not drawn");
    TraceStart("renderer");

    // Before the game starts, so sounds that play on awake reach the device once it is open.
    m_audioOpening = audio.get();
    if (audio)
        Audio::SetBackend(std::move(audio));

    if (!StartReplayOrRecord())
        return false;
    TraceStart("game launched");
    StartNotifications();

    SDL_GL_GetDrawableSize(m_win.window, &m_width, &m_height);
    m_dpi = PhoneDpi(m_width, m_height);
    m_platform = std::make_unique<DesktopPlatform>(m_win.window, m_interactive);
    m_driver = std::make_unique<Driver>(*m_app);
    m_overlay = std::make_unique<DevOverlay>(m_win.window, m_win.context, *m_driver);
    // AS_DEV_OVERLAY=1 opens the developer overlay from the start (screenshots of it).
    if (const char* dev = std::getenv("AS_DEV_OVERLAY"); dev && std::atoi(dev) != 0)
        m_overlay->Toggle();
    m_platform->SetWindowDialog(&m_renderer.rateDialog());
    m_input = std::make_unique<DesktopInput>(m_win.window, [this](glm::vec2 p) {
        if (m_renderer.rateDialog().Tap(p, m_width, m_height))
            return true;
        return m_app->running() && m_renderer.ads().Tap(m_app->scene(), p, m_width, m_height, m_dpi);
    });
    AddScreenshotCommand();

    if (m_exitCode == 0 && (m_galleryRun || !m_args.bot.empty())) {
        m_bot = BotPlayer::Make(*m_app, m_args.bot.empty() ? "perfect" : m_args.bot, error);
        if (!m_bot) {
            std::fprintf(stderr, "airport-security: %s\n", error.c_str());
            m_exitCode = 2;
        }
        m_gallery.dir = m_args.gallery;
        std::error_code ec;
        if (m_galleryRun)
            std::filesystem::create_directories(m_gallery.dir, ec);
    }
    return m_exitCode == 0;
}

bool DesktopSession::StartReplayOrRecord()
{
    std::string error;
    LaunchOptions options = m_args.launch;
    if (m_replaying) {
        m_replayDir = m_args.launch.dataDir.empty()
                          ? std::filesystem::temp_directory_path() /
                                ("airport-security-replay-" + std::to_string(static_cast<long>(getpid())))
                          : m_args.launch.dataDir;
        const std::filesystem::path content =
            m_args.launch.contentDir.empty() ? GameApp::DefaultContentDir() : m_args.launch.contentDir;
        if (m_exitCode == 0 &&
            (!m_player.Load(m_args.replay, content, error) || !m_player.Prepare(m_replayDir, error))) {
            std::fprintf(stderr, "airport-security: %s\n", error.c_str());
            m_exitCode = 1;
        }
        options = m_player.Options(m_replayDir, m_args.launch.contentDir, false);
    } else {
        if (!options.seed)
            options.seed = static_cast<uint32_t>(std::random_device{}());
        m_recorder.emplace(m_args.record, m_args.record.empty() ? kMemoryReplayLines : SIZE_MAX);
        if (!m_recorder->Ok(error)) {
            std::fprintf(stderr, "airport-security: %s\n", error.c_str());
            m_exitCode = 2;
        }
    }
    options.headless = false;
    m_app = std::make_unique<GameApp>(options);
    if (m_recorder)
        m_app->SetObserver(&*m_recorder);
    if (m_exitCode == 0 && !m_app->Launch(error)) {
        std::fprintf(stderr, "airport-security: %s\n", error.c_str());
        m_exitCode = 1;
    }
    return true;
}

void DesktopSession::StartNotifications()
{
    if (!m_interactive)
        return;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return;
    m_notifications =
        std::make_unique<DesktopNotifications>(self, std::filesystem::absolute(Application::persistentDataPath(), ec));
    Notifications::LocalNotifications::SetCurrent(m_notifications.get());
}

// The screen transition's picture fully opaque over the whole screen: nothing under it shows.
bool TransitionCoversTheScreen()
{
    const UIFadeTransition* fade = UIFadeTransition::Instance();
    const Image* image = fade ? fade->m_image.get() : nullptr;
    return image && fade->IsPlaying() && image->color().a >= 1.0f;
}

void DesktopSession::Render()
{
    // The first frame comes up covered by the launch's fade-in: it is drawn without the 3D
    // world, whose shaders the software rasteriser would otherwise compile before anything
    // shows; the next frames, still covered, draw it as usual.
    const bool world = m_frame > 0 || !TransitionCoversTheScreen();
    m_renderer.Render(m_app->scene(), m_width, m_height, m_dpi, world);
    m_rendered = true;
}

bool DesktopSession::SaveScreenshot(const std::filesystem::path& path, std::string& why)
{
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    const std::vector<uint8_t> pixels = FrameRenderer::ReadPixels(m_width, m_height);
    return Png::Save(path, pixels.data(), m_width, m_height, why, false);
}

void DesktopSession::AddScreenshotCommand()
{
    DriverHooks::AddCommand("screenshot", "screenshot PATH.png: saves the window's picture (desktop only)",
                            [this](const DriverHooks::Args& a, json& reply) {
                                const std::filesystem::path path = DriverHooks::Arg(a, 0, "PATH");
                                if (path.extension() != ".png")
                                    throw DriverError("PATH must end in .png, got '" + path.string() + "'");
                                if (!m_app->running())
                                    throw DriverError("the game is not running");
                                Render();
                                std::string why;
                                if (!SaveScreenshot(path, why))
                                    throw DriverError("cannot save the screenshot: " + why);
                                reply["path"] = path.string();
                                reply["width"] = m_width;
                                reply["height"] = m_height;
                            });
}

void DesktopSession::HandleEvents()
{
    SDL_Event event;
    // A minimised window waits for events instead of spinning.
    if (m_paused && SDL_WaitEventTimeout(&event, 100))
        SDL_PushEvent(&event);
    while (SDL_PollEvent(&event)) {
        if (m_rumble)
            m_rumble->Handle(event);
        if (event.type == SDL_QUIT) {
            m_running = false;
            return;
        }
        if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F1) {
            m_overlay->Toggle();
            continue;
        }
        if (m_overlay->Event(event))
            continue;
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            switch (event.key.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                if (!m_replaying) {
                    BackButton::Press();
                    Replay::Record(Replay::kBack);
                }
                break;
            case SDLK_F12: m_wantScreenshot = true; break;
            case SDLK_F10: m_wantReplay = true; break;
            default: break;
            }
        }
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                m_paused = true;
                if (!m_replaying) {
                    Application::NotifyPause(true);
                    Replay::Record(Replay::kPause, "1");
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (m_paused) {
                    m_paused = false;
                    m_last = Clock::now();
                    if (!m_replaying) {
                        Application::NotifyPause(false);
                        Replay::Record(Replay::kPause, "0");
                    }
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (!m_replaying) {
                    const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    Application::NotifyFocus(focused);
                    Replay::Record(Replay::kFocus, focused ? "1" : "0");
                }
                break;
            default: break;
            }
        }
        // A replay plays the recorded input only.
        if (m_app->running() && !m_replaying)
            m_input->Handle(event);
    }
}

void DesktopSession::CheckAudio()
{
    if (!m_audioOpening || !m_audioOpening->Settled())
        return;
    Log::Info(m_audioOpening->Report());
    // Without a device the silent headless back end comes back, as if none had been tried.
    if (m_audioOpening->NoDevice())
        Audio::SetBackend(nullptr);
    m_audioOpening = nullptr;
}

void DesktopSession::GalleryFrame()
{
    if (m_gallery.Taken() && !m_tour.Step(m_gallery))
        m_bot->Act();
    m_suppressRender = true;
    m_app->Step(GameApp::kFixedStep, GameApp::kFixedStep);
    m_suppressRender = false;
    if (!m_app->running()) {
        m_running = false;
        return;
    }
    const std::filesystem::path shot = m_gallery.Frame(GameApp::kFixedStep);
    if (!shot.empty()) {
        Render();
        std::string why;
        if (SaveScreenshot(shot, why))
            std::cout << json{{"screenshot", shot.string()}}.dump() << std::endl;
        else
            std::fprintf(stderr, "airport-security: cannot save %s: %s\n", shot.c_str(), why.c_str());
        SDL_GL_SwapWindow(m_win.window);
    }
    m_platform->AfterFrame();
    if (Time::time() >= m_args.botSeconds || m_bot->Stuck()) {
        std::cout << m_bot->SummaryText() << std::endl;
        if (m_bot->Stuck())
            m_exitCode = 1;
        m_running = false;
    }
    ++m_frame;
}

bool DesktopSession::PlayFrame(float step, float realStep)
{
    if (m_bot)
        m_bot->Act();
    if (m_replaying && !m_player.NextFrame(*m_app, step, realStep)) {
        // The recorded frames at the recorded pace: the deltas of the run, not of now.
        const bool same = m_player.Finish(*m_app);
        std::cout << json{{"replay", m_args.replay},
                          {"ok", same},
                          {"frames", m_player.Frame()},
                          {"error", m_player.Divergence()}}
                         .dump(-1, ' ', false, json::error_handler_t::replace)
                  << std::endl;
        if (!same)
            m_exitCode = 1;
        m_running = false;
        return false;
    }
    m_app->Step(step, realStep);
    if (!m_app->running()) {
        m_running = false;
        return false;
    }
    if (m_replaying && !m_player.CheckFrame(*m_app)) {
        std::cout << json{{"replay", m_args.replay},
                          {"ok", false},
                          {"frames", m_player.Frame()},
                          {"error", m_player.Divergence()}}
                         .dump(-1, ' ', false, json::error_handler_t::replace)
                  << std::endl;
        m_exitCode = 1;
        m_running = false;
    }
    if (!m_rendered)
        Render();
    return true;
}

void DesktopSession::DrawOverlay(float real)
{
    if (!m_overlay->visible())
        return;
    m_renderer.WindowDrawnOver();
    const SceneRenderer::Stats& st = m_renderer.scene().stats();
    DevOverlay::Figures f;
    m_fpsSmoothed += (1.0f / std::max(real, 1e-4f) - m_fpsSmoothed) * 0.1f;
    m_frameMsSmoothed += (real * 1000.0f - m_frameMsSmoothed) * 0.1f;
    f.fps = m_fpsSmoothed;
    f.frameMs = m_frameMsSmoothed;
    f.drawCalls = m_renderer.drawCalls();
    f.meshes = st.meshes;
    f.sprites = st.sprites;
    f.particles = st.particles;
    f.uiGraphics = m_renderer.ui().graphicsDrawn();
    f.textures = static_cast<int>(m_renderer.textures().PictureCount());
    f.glyphs = static_cast<int>(m_renderer.font().glyphCount());
    f.shadows = st.shadows;
    f.msaa = m_renderer.samples();
    f.width = m_width;
    f.height = m_height;
    f.gl = m_glName;
    m_overlay->Draw(f);
}

// F10 saves the run's replay, F12 a screenshot; `--screenshot` saves one and ends the run.
void DesktopSession::SaveRequested()
{
    if (m_wantReplay) {
        m_wantReplay = false;
        const std::filesystem::path shot = DefaultScreenshotPath();
        const std::filesystem::path path =
            shot.parent_path() / ("replay-" + shot.stem().string().substr(sizeof "screenshot-" - 1) + ".replay");
        std::string why;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (m_recorder && m_recorder->Save(path, why))
            Log::Info("replay saved to " + path.string());
        else
            Log::Error("replay: " + (m_recorder ? why : std::string("a replay is not recorded")));
    }
    if (m_wantScreenshot) {
        m_wantScreenshot = false;
        const std::filesystem::path path = DefaultScreenshotPath();
        std::string why;
        if (SaveScreenshot(path, why))
            Log::Info("screenshot saved to " + path.string());
        else
            Log::Error("screenshot: " + why);
    }
    if (!m_args.screenshot.empty() && m_elapsed >= m_args.screenshotAfter) {
        std::string why;
        if (SaveScreenshot(m_args.screenshot, why)) {
            std::printf("{\"screenshot\": \"%s\", \"width\": %d, \"height\": %d}\n", m_args.screenshot.c_str(), m_width,
                        m_height);
        } else {
            std::fprintf(stderr, "airport-security: cannot save the screenshot: %s\n", why.c_str());
            m_exitCode = 1;
        }
        m_running = false;
    }
}

void DesktopSession::AfterFirstFrame()
{
    glFinish();
    TraceStart("first frame");
    m_bench.FirstFrame(Seconds(Clock::now() - kProcessStart));
}

void DesktopSession::Run()
{
    m_running = m_exitCode == 0;
    m_loopStart = Clock::now();
    m_last = m_loopStart;
    while (m_running) {
        CheckAudio();
        if (m_frame > 0 && !m_rumble && !m_audioOpening)
            m_rumble.emplace();
        HandleEvents();
        if (!m_running || !m_app->running())
            break;
        if (m_paused && m_interactive)
            continue;

        Scene& scene = m_app->scene();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_win.window, &w, &h);
        const bool newScene = scene.Serial() != m_sceneSerial;
        if (newScene) {
            m_sceneSerial = scene.Serial();
            scene.SetRenderHook([this] {
                if (!m_suppressRender)
                    Render();
            });
            m_platform->Install();
            m_input->Reset();
        }
        if (newScene || w != m_width || h != m_height) {
            m_width = std::max(1, w);
            m_height = std::max(1, h);
            m_dpi = PhoneDpi(m_width, m_height);
            ApplyScreen(scene, m_width, m_height);
        }

        const Clock::time_point now = Clock::now();
        const float real = m_frame == 0 ? 1.0f / 60.0f : static_cast<float>(Seconds(now - m_last));
        m_last = now;
        // A long stall (a dialog, a debugger) must not become one huge game step. A
        // benchmark steps the game by the fixed step, so every run draws the same frames.
        const float step = m_bench.enabled() ? GameApp::kFixedStep : std::min(real, 0.1f);
        const float realStep = m_bench.enabled() ? step : real;
        m_rendered = false;
        if (m_galleryRun) {
            GalleryFrame();
            continue;
        }
        if (!PlayFrame(step, realStep))
            break;
        DrawOverlay(real);
        // A benchmark's script waits count its fixed steps, so its pictures are the same run after run.
        m_elapsed = m_bench.enabled() ? (m_frame + 1) * static_cast<double>(GameApp::kFixedStep)
                                      : Seconds(Clock::now() - m_loopStart);
        SaveRequested();

        SDL_GL_SwapWindow(m_win.window);
        ++m_frame;
        if (m_frame == 1)
            AfterFirstFrame();
        if (GLShader::BuiltCount() != m_programsBuilt) {
            m_programsBuilt = GLShader::BuiltCount();
            GLShader::ReleaseCompiler();
            malloc_trim(0);
        } else if (m_renderer.textures().Releases() != m_picturesReleased) {
            // Released textures leave free blocks amid the heap; give their pages back.
            m_picturesReleased = m_renderer.textures().Releases();
            malloc_trim(0);
        }
        const bool benchDone = m_bench.AfterFrame(m_frame, real, m_bench.enabled() ? CurrentStateName() : "");
        if (m_bench.enabled() && m_frame == DesktopBench::kWarmup)
            m_renderer.passes().Reset(); // the pass figures cover the timed frames only
        if (benchDone) {
            glFinish();
            DesktopBench::Figures figures;
            figures.width = m_width;
            figures.height = m_height;
            figures.msaa = m_renderer.samples();
            figures.renderer = m_glName;
            figures.drawCalls = m_renderer.drawCalls();
            figures.pictures = m_renderer.textures().PictureCount();
            figures.picturesMade = m_renderer.textures().PicturesMade();
            figures.picturesReleased = m_renderer.textures().Releases();
            if (m_renderer.passes().enabled())
                for (int p = 0; p < PassProfile::kPassCount; ++p) {
                    const auto pass = static_cast<PassProfile::Pass>(p);
                    figures.passMs.emplace_back(PassProfile::Name(pass), m_renderer.passes().Milliseconds(pass));
                }
            std::cout << m_bench.Report(figures) << std::endl;
            m_running = false;
        }
        m_platform->AfterFrame();

        // Script lines until the next wait.
        if (m_script.active()) {
            const auto execute = [this](const std::string& line, bool& quit) {
                m_suppressRender = true;
                std::string answer = m_driver->Execute(line, quit);
                m_suppressRender = false;
                quit = quit || !m_app->running();
                return answer;
            };
            m_running = m_script.Step(m_running, m_elapsed, CurrentStateName(), execute, std::cout);
        }
    }
}
} // namespace

int RunDesktop(const LaunchArgs& args)
{
    DesktopScript script;
    if (!args.script.empty() && !script.Load(args.script)) {
        std::fprintf(stderr, "airport-security: cannot read script '%s'\n", args.script.c_str());
        return 2;
    }
    TraceStart("main");
    if (const int code = StartVideo())
        return code;
    // The sound device opens on its own thread while the window and the game start.
    std::unique_ptr<DesktopAudio> audio = DesktopAudio::Open();
    GLWindow win;
    std::string error;
    if (!win.Open("Airport Security", args.width, args.height, error)) {
        std::fprintf(stderr, "airport-security: %s\n", error.c_str());
        audio.reset();
        SDL_Quit();
        return 1;
    }
    TraceStart("window");
    SetWindowIcon(win.window);
    if (args.benchFrames > 0)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);

    int exitCode = 0;
    {
        DesktopSession session(args, win);
        if (session.Start(std::move(audio), script))
            session.Run();
        exitCode = session.exitCode();
    }
    win.Close();
    SDL_Quit();
    return exitCode;
}
