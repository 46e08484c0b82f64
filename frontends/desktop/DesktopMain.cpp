#include "frontends/desktop/DesktopMain.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <unistd.h>
#include <string_view>
#include <sys/resource.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/BackButton.h"
#include "engine/platform/Screen.h"
#include "engine/render/ScreenSize.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "frontends/headless/LaunchArgs.h"
#include "frontends/desktop/AdOverlay.h"
#include "frontends/desktop/DesktopAudio.h"
#include "frontends/desktop/DesktopInput.h"
#include "frontends/desktop/sdlfree/DesktopNotifications.h"
#include "frontends/desktop/RateDialogOverlay.h"
#include "frontends/desktop/sdlfree/ScreenshotPath.h"
#include "frontends/desktop/DesktopPlatform.h"
#include "frontends/desktop/DesktopRumble.h"
#include "frontends/desktop/DevOverlay.h"
#include "frontends/desktop/FontAtlas.h"
#include "frontends/desktop/FrameRenderer.h"
#include "frontends/desktop/GLWindow.h"
#include "frontends/desktop/GL.h"
#include "frontends/desktop/IconLibrary.h"
#include "frontends/desktop/Png.h"
#include "frontends/desktop/SceneRenderer.h"
#include "frontends/desktop/TextureCache.h"
#include "frontends/desktop/UIRenderer.h"
#include "frontends/headless/Bot.h"
#include "frontends/headless/Driver.h"
#include "frontends/headless/Replay.h"
#include "game/driver/DriverHooks.h"
#include "game/core/GameState.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/meta/MainMenuView.h"
#include "game/scene/GameApp.h"

using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {
// Taken while the program's statics start, which is as close to the process start as the
// program itself can see (the benchmark also measures from outside).
const Clock::time_point kProcessStart = Clock::now();

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double CpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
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

// Lines of a --script file, run between frames.
struct Script {
    std::deque<std::string> lines;
    double waitUntil = 0; // seconds of the loop's clock
    std::string waitState; // `waitfor`: the game state the script waits for ...
    double waitStateUntil = 0; // ... until this time of the loop's clock at most
    bool active = false;
};

// `--gallery DIR`: while the bot plays, every screen (state, view, popups, the consent
// popup, the rate dialog) gets one screenshot once it has stood still for a moment of game
// time; the bot waits on a new screen until it has its picture.
struct Gallery {
    static constexpr float kSettleSeconds = 0.7f;
    std::filesystem::path dir;
    std::string signature;
    float still = 0;
    std::set<std::string> taken;
    int count = 0;
    std::string extra; // a screen the state does not name ("+SETTINGS")

    // The file to save this frame's picture to, or empty.
    std::filesystem::path Frame(float delta)
    {
        json state = json::object();
        DriverHooks::FillState(state);
        std::string name = state.value("state", std::string("NONE"));
        if (state.contains("view") && state["view"].is_string() && state["view"] != name)
            name += "-" + state["view"].get<std::string>();
        if (state.contains("popups") && state["popups"].is_array())
            for (const json& p : state["popups"])
                if (p.is_string())
                    name += "+" + p.get<std::string>();
        if (state.contains("consent") && state["consent"].is_object() && state["consent"]["panel"].is_string())
            name += "+CONSENT-" + state["consent"]["panel"].get<std::string>();
        if (state.contains("rateDialog") && state["rateDialog"].is_object())
            name += "+RATE";
        name += extra;
        if (name != signature) {
            signature = name;
            still = 0;
            return {};
        }
        still += delta;
        if (still < kSettleSeconds || taken.count(name))
            return {};
        taken.insert(name);
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d-", ++count);
        return dir / (prefix + name + ".png");
    }
    // The screen on show has its picture (or had one earlier).
    bool Taken() const { return taken.count(signature) > 0; }
};

// What the bot never opens: once the main menu has its picture, the gallery opens the
// settings window, then the extra-coins popup, each until it has its own picture, and closes
// them again; then the bot plays on.
struct GalleryTour {
    int stage = 0;

    // True while the tour acts (the bot waits).
    bool Step(Gallery& gallery)
    {
        if (stage >= 3 || !gallery.Taken())
            return false;
        const StateManager* states = StateManager::Instance();
        UIManager* router = UIManager::Instance();
        Scene* scene = Scene::Current();
        MainMenuView* menu = scene ? scene->FindObjectOfType<MainMenuView>(true) : nullptr;
        if (!states || !router || !menu)
            return false;
        if (stage == 0) {
            if (states->CurrentState() != GameState::MENU || !menu->IsOpened() ||
                router->IsAdditiveViewActive() || gallery.signature.find('+') != std::string::npos)
                return false;
            menu->OnSettingsButtonClick();
            gallery.extra = "+SETTINGS";
            stage = 1;
            return true;
        }
        if (stage == 1) {
            if (GameObject* window = menu->m_settingsWindow.get())
                window->SetActive(false);
            gallery.extra.clear();
            menu->OnCoinsButtonClicked();
            stage = 2;
            return true;
        }
        router->CloseView(UIView::EXTRA_COINS_POPUP);
        stage = 3;
        return true;
    }
};

std::string CurrentStateName()
{
    const StateManager* states = StateManager::Instance();
    return states ? EnumName(states->CurrentState()) : std::string();
}
} // namespace

// The last run kept in memory (the "save replay" key) holds this many lines at most: about
// half an hour of play in a window (a line of deltas every frame).
constexpr std::size_t kMemoryReplayLines = 250'000;

int RunDesktop(const LaunchArgs& args)
{
    const bool replaying = !args.replay.empty();
    const bool galleryRun = !args.gallery.empty();
    const bool interactive = args.screenshot.empty() && args.script.empty() && args.benchFrames == 0 && !replaying &&
                             !galleryRun && args.bot.empty();
    Script script;
    if (!args.script.empty()) {
        std::ifstream in(args.script);
        if (!in) {
            std::fprintf(stderr, "airport-security: cannot read script '%s'\n", args.script.c_str());
            return 2;
        }
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const auto first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line[first] != '#')
                script.lines.push_back(line);
        }
        script.active = true;
    }

    // AS_TRACE_START=1 prints how long each step of the start took (stderr).
    const bool traceStart = std::getenv("AS_TRACE_START") != nullptr;
    auto trace = [&](const char* step) {
        if (traceStart)
            std::fprintf(stderr, "start: %-22s %7.1f ms\n", step, Seconds(Clock::now() - kProcessStart) * 1000.0);
    };
    trace("main");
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
    GLWindow win;
    std::string error;
    if (!win.Open("Airport Security", args.width, args.height, error)) {
        std::fprintf(stderr, "airport-security: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    trace("window");
    SetWindowIcon(win.window);
    if (args.benchFrames > 0)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    const std::string glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

    int exitCode = 0;
    {
        FrameRenderer renderer;
        std::string fontError;
        if (!renderer.Init(error, fontError)) {
            std::fprintf(stderr, "airport-security: the renderer cannot start: %s\n", error.c_str());
            exitCode = 1;
        }
        if (!fontError.empty())
            Log::Error("renderer: " + fontError + "; text is not drawn");
        trace("renderer");

        // Before the game starts, so sounds that play on awake reach the device.
        if (auto audio = DesktopAudio::Open())
            Audio::SetBackend(std::move(audio));
        // Controllers are opened once the first frame is up: finding them takes a while and
        // nothing needs them sooner (a controller plugged in later is picked up anyway).
        std::optional<DesktopRumble> rumble;
        trace("audio");

        // A replay starts from its own save in a folder of its own; any other run is recorded
        // (to --record, else in memory for the save-replay key), so it needs a known seed.
        Replay::Player player;
        std::filesystem::path replayDir;
        LaunchOptions options = args.launch;
        std::optional<Replay::Recorder> recorder;
        if (replaying) {
            replayDir = args.launch.dataDir.empty()
                            ? std::filesystem::temp_directory_path() /
                                  ("airport-security-replay-" + std::to_string(static_cast<long>(getpid())))
                            : args.launch.dataDir;
            const std::filesystem::path content =
                args.launch.contentDir.empty() ? GameApp::DefaultContentDir() : args.launch.contentDir;
            if (exitCode == 0 && (!player.Load(args.replay, content, error) || !player.Prepare(replayDir, error))) {
                std::fprintf(stderr, "airport-security: %s\n", error.c_str());
                exitCode = 1;
            }
            options = player.Options(replayDir, args.launch.contentDir, false);
        } else {
            if (!options.seed)
                options.seed = static_cast<uint32_t>(std::random_device{}());
            recorder.emplace(args.record, args.record.empty() ? kMemoryReplayLines : SIZE_MAX);
            if (!recorder->Ok(error)) {
                std::fprintf(stderr, "airport-security: %s\n", error.c_str());
                exitCode = 2;
            }
        }
        options.headless = false;
        GameApp app(options);
        if (recorder)
            app.SetObserver(&*recorder);
        if (exitCode == 0 && !app.Launch(error)) {
            std::fprintf(stderr, "airport-security: %s\n", error.c_str());
            exitCode = 1;
        }
        trace("game launched");

        // Come-back notifications through the user's service manager and the desktop's
        // notification service, for a person at the window only (not scripts or screenshots).
        std::unique_ptr<DesktopNotifications> notifications;
        struct NotificationsScope {
            ~NotificationsScope() { Notifications::LocalNotifications::SetCurrent(nullptr); }
        } notificationsScope;
        if (interactive) {
            std::error_code ec;
            const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
            if (!ec) {
                notifications = std::make_unique<DesktopNotifications>(
                    self, std::filesystem::absolute(Application::persistentDataPath(), ec));
                Notifications::LocalNotifications::SetCurrent(notifications.get());
            }
        }

        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(win.window, &width, &height);
        float dpi = PhoneDpi(width, height);

        DesktopPlatform platform(win.window, interactive);
        Driver driver(app);
        DevOverlay overlay(win.window, win.context, driver);
        // AS_DEV_OVERLAY=1 opens the developer overlay from the start (screenshots of it).
        if (const char* dev = std::getenv("AS_DEV_OVERLAY"); dev && std::atoi(dev) != 0)
            overlay.Toggle();
        platform.SetWindowDialog(&renderer.rateDialog());
        DesktopInput input(win.window, [&](glm::vec2 p) {
            if (renderer.rateDialog().Tap(p, width, height))
                return true;
            return app.running() && renderer.ads().Tap(app.scene(), p, width, height, dpi);
        });

        bool suppressRender = false;
        bool rendered = false;
        auto renderNow = [&] {
            renderer.Render(app.scene(), width, height, dpi);
            rendered = true;
        };
        auto saveScreenshot = [&](const std::filesystem::path& path, std::string& why) {
            std::error_code ec;
            if (path.has_parent_path())
                std::filesystem::create_directories(path.parent_path(), ec);
            const std::vector<uint8_t> pixels = FrameRenderer::ReadPixels(width, height);
            return Png::Save(path, pixels.data(), width, height, why, false);
        };
        DriverHooks::AddCommand("screenshot", "screenshot PATH.png: saves the window's picture (desktop only)",
                                [&](const DriverHooks::Args& a, json& reply) {
                                    const std::filesystem::path path = DriverHooks::Arg(a, 0, "PATH");
                                    if (path.extension() != ".png")
                                        throw DriverError("PATH must end in .png, got '" + path.string() + "'");
                                    if (!app.running())
                                        throw DriverError("the game is not running");
                                    renderNow();
                                    std::string why;
                                    if (!saveScreenshot(path, why))
                                        throw DriverError("cannot save the screenshot: " + why);
                                    reply["path"] = path.string();
                                    reply["width"] = width;
                                    reply["height"] = height;
                                });

        // `--bot MODE` plays in the window; `--gallery DIR` too (perfect unless told), faster.
        std::unique_ptr<BotPlayer> bot;
        Gallery gallery;
        GalleryTour tour;
        if (exitCode == 0 && (galleryRun || !args.bot.empty())) {
            bot = BotPlayer::Make(app, args.bot.empty() ? "perfect" : args.bot, error);
            if (!bot) {
                std::fprintf(stderr, "airport-security: %s\n", error.c_str());
                exitCode = 2;
            }
            gallery.dir = args.gallery;
            std::error_code ec;
            if (galleryRun)
                std::filesystem::create_directories(gallery.dir, ec);
        }

        unsigned sceneSerial = 0;
        bool running = exitCode == 0;
        bool paused = false;
        bool wantScreenshot = false;
        bool wantReplay = false;
        const Clock::time_point loopStart = Clock::now();
        Clock::time_point last = loopStart;
        int frame = 0;
        double firstFrameSeconds = -1;
        long long firstFrameUnixMs = 0;
        double benchCpuStart = 0, benchThreadStart = 0;
        Clock::time_point benchStart;
        std::vector<double> frameTimes;
        constexpr int kWarmup = 10;
        float fpsSmoothed = 60.0f, frameMsSmoothed = 16.0f;

        while (running) {
            if (frame > 0 && !rumble)
                rumble.emplace();
            SDL_Event event;
            // A minimised window waits for events instead of spinning.
            if (paused && SDL_WaitEventTimeout(&event, 100))
                SDL_PushEvent(&event);
            while (SDL_PollEvent(&event)) {
                if (rumble)
                    rumble->Handle(event);
                if (event.type == SDL_QUIT) {
                    running = false;
                    break;
                }
                if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F1) {
                    overlay.Toggle();
                    continue;
                }
                if (overlay.Event(event))
                    continue;
                if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                    switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        if (!replaying) {
                            BackButton::Press();
                            Replay::Record(Replay::kBack);
                        }
                        break;
                    case SDLK_F12: wantScreenshot = true; break;
                    case SDLK_F10: wantReplay = true; break;
                    default: break;
                    }
                }
                if (event.type == SDL_WINDOWEVENT) {
                    switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        paused = true;
                        if (!replaying) {
                            Application::NotifyPause(true);
                            Replay::Record(Replay::kPause, "1");
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (paused) {
                            paused = false;
                            last = Clock::now();
                            if (!replaying) {
                                Application::NotifyPause(false);
                                Replay::Record(Replay::kPause, "0");
                            }
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (!replaying) {
                            const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                            Application::NotifyFocus(focused);
                            Replay::Record(Replay::kFocus, focused ? "1" : "0");
                        }
                        break;
                    default: break;
                    }
                }
                // A replay plays the recorded input only.
                if (app.running() && !replaying)
                    input.Handle(event);
            }
            if (!running || !app.running())
                break;
            if (paused && interactive)
                continue;

            Scene& scene = app.scene();
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(win.window, &w, &h);
            const bool newScene = scene.Serial() != sceneSerial;
            if (newScene) {
                sceneSerial = scene.Serial();
                scene.SetRenderHook([&] {
                    if (!suppressRender)
                        renderNow();
                });
                platform.Install();
                input.Reset();
            }
            if (newScene || w != width || h != height) {
                width = std::max(1, w);
                height = std::max(1, h);
                dpi = PhoneDpi(width, height);
                ApplyScreen(scene, width, height);
            }

            const Clock::time_point now = Clock::now();
            const float real = frame == 0 ? 1.0f / 60.0f : static_cast<float>(Seconds(now - last));
            last = now;
            // A long stall (a dialog, a debugger) must not become one huge game step. A
            // benchmark steps the game by the fixed step, so every run draws the same frames.
            float step = args.benchFrames > 0 ? GameApp::kFixedStep : std::min(real, 0.1f);
            float realStep = args.benchFrames > 0 ? step : real;
            rendered = false;
            if (galleryRun) {
                // The game at the fixed step, as fast as it goes; pictures only of new screens.
                if (gallery.Taken() && !tour.Step(gallery))
                    bot->Act();
                suppressRender = true;
                app.Step(GameApp::kFixedStep, GameApp::kFixedStep);
                suppressRender = false;
                if (!app.running())
                    break;
                const std::filesystem::path shot = gallery.Frame(GameApp::kFixedStep);
                if (!shot.empty()) {
                    renderNow();
                    std::string why;
                    if (saveScreenshot(shot, why))
                        std::cout << json{{"screenshot", shot.string()}}.dump() << std::endl;
                    else
                        std::fprintf(stderr, "airport-security: cannot save %s: %s\n", shot.c_str(), why.c_str());
                    SDL_GL_SwapWindow(win.window);
                }
                platform.AfterFrame();
                if (Time::time() >= args.botSeconds || bot->Stuck()) {
                    std::cout << bot->SummaryText() << std::endl;
                    if (bot->Stuck())
                        exitCode = 1;
                    running = false;
                }
                ++frame;
                continue;
            }
            if (bot)
                bot->Act();
            if (replaying) {
                // The recorded frames at the recorded pace: the deltas of the run, not of now.
                if (!player.NextFrame(app, step, realStep)) {
                    const bool same = player.Finish(app);
                    std::cout << json{{"replay", args.replay}, {"ok", same}, {"frames", player.Frame()},
                                      {"error", player.Divergence()}}
                                     .dump(-1, ' ', false, json::error_handler_t::replace)
                              << std::endl;
                    if (!same)
                        exitCode = 1;
                    running = false;
                    break;
                }
            }
            app.Step(step, realStep);
            if (!app.running())
                break;
            if (replaying && !player.CheckFrame(app)) {
                std::cout << json{{"replay", args.replay}, {"ok", false}, {"frames", player.Frame()},
                                  {"error", player.Divergence()}}
                                 .dump(-1, ' ', false, json::error_handler_t::replace)
                          << std::endl;
                exitCode = 1;
                running = false;
            }
            if (!rendered)
                renderNow();

            if (overlay.visible()) {
                const SceneRenderer::Stats& st = renderer.scene().stats();
                DevOverlay::Figures f;
                fpsSmoothed += (1.0f / std::max(real, 1e-4f) - fpsSmoothed) * 0.1f;
                frameMsSmoothed += (real * 1000.0f - frameMsSmoothed) * 0.1f;
                f.fps = fpsSmoothed;
                f.frameMs = frameMsSmoothed;
                f.drawCalls = renderer.drawCalls();
                f.meshes = st.meshes;
                f.sprites = st.sprites;
                f.particles = st.particles;
                f.uiGraphics = renderer.ui().graphicsDrawn();
                f.textures = static_cast<int>(renderer.textures().PictureCount());
                f.glyphs = static_cast<int>(renderer.font().glyphCount());
                f.shadows = st.shadows;
                f.msaa = renderer.samples();
                f.width = width;
                f.height = height;
                f.gl = glName;
                overlay.Draw(f);
            }

            if (wantReplay) {
                wantReplay = false;
                const std::filesystem::path shot = DefaultScreenshotPath();
                const std::filesystem::path path =
                    shot.parent_path() / ("replay-" + shot.stem().string().substr(sizeof "screenshot-" - 1) + ".replay");
                std::string why;
                std::error_code ec;
                std::filesystem::create_directories(path.parent_path(), ec);
                if (recorder && recorder->Save(path, why))
                    Log::Info("replay saved to " + path.string());
                else
                    Log::Error("replay: " + (recorder ? why : std::string("a replay is not recorded")));
            }
            if (wantScreenshot) {
                wantScreenshot = false;
                const std::filesystem::path path = DefaultScreenshotPath();
                std::string why;
                if (saveScreenshot(path, why))
                    Log::Info("screenshot saved to " + path.string());
                else
                    Log::Error("screenshot: " + why);
            }
            const double elapsed = Seconds(Clock::now() - loopStart);
            if (!args.screenshot.empty() && elapsed >= args.screenshotAfter) {
                std::string why;
                if (saveScreenshot(args.screenshot, why)) {
                    std::printf("{\"screenshot\": \"%s\", \"width\": %d, \"height\": %d}\n", args.screenshot.c_str(),
                                width, height);
                } else {
                    std::fprintf(stderr, "airport-security: cannot save the screenshot: %s\n", why.c_str());
                    exitCode = 1;
                }
                running = false;
            }

            SDL_GL_SwapWindow(win.window);
            ++frame;
            if (frame == 1) {
                glFinish();
                trace("first frame");
                firstFrameSeconds = Seconds(Clock::now() - kProcessStart);
                firstFrameUnixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
            }
            if (args.benchFrames > 0) {
                if (frame == kWarmup) {
                    benchStart = Clock::now();
                    benchCpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                    benchThreadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
                    renderer.passes().Reset();
                } else if (frame > kWarmup) {
                    frameTimes.push_back(real);
                }
                if (frame >= kWarmup + args.benchFrames) {
                    glFinish();
                    const int n = args.benchFrames;
                    const double wall = Seconds(Clock::now() - benchStart);
                    const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - benchCpuStart;
                    const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - benchThreadStart;
                    std::sort(frameTimes.begin(), frameTimes.end());
                    const double p95 = frameTimes.empty() ? 0 : frameTimes[frameTimes.size() * 95 / 100];
                    rusage usage{};
                    getrusage(RUSAGE_SELF, &usage);
                    json report = {
                        {"frames", n},
                        {"width", width},
                        {"height", height},
                        {"msaa", renderer.samples()},
                        {"renderer", glName},
                        {"first_frame_ms", firstFrameSeconds * 1000.0},
                        {"first_frame_unix_ms", firstFrameUnixMs},
                        {"cpu_ms_per_frame", cpu * 1000.0 / n},
                        {"main_thread_cpu_ms_per_frame", mainCpu * 1000.0 / n},
                        {"wall_ms_per_frame", wall * 1000.0 / n},
                        {"p95_frame_ms", p95 * 1000.0},
                        {"peak_rss_mb", usage.ru_maxrss / 1024.0},
                        {"draw_calls", renderer.drawCalls()}};
                    if (renderer.passes().enabled())
                        for (int p = 0; p < PassProfile::kPassCount; ++p) {
                            const auto pass = static_cast<PassProfile::Pass>(p);
                            report["pass_cpu_ms_per_frame"][PassProfile::Name(pass)] = renderer.passes().Milliseconds(pass) / n;
                        }
                    std::cout << json{{"bench", report}}.dump() << std::endl;
                    running = false;
                }
            }
            platform.AfterFrame();

            // Script lines until the next wait.
            if (script.active && !script.waitState.empty()) {
                if (CurrentStateName() == script.waitState) {
                    std::cout << json{{"ok", true}, {"state", script.waitState}, {"at", elapsed}}.dump() << std::endl;
                    script.waitState.clear();
                } else if (elapsed >= script.waitStateUntil) {
                    std::cout << json{{"ok", false},
                                      {"error", "the game did not reach " + script.waitState + " (it is in " +
                                                    CurrentStateName() + ")"}}
                                     .dump()
                              << std::endl;
                    script.waitState.clear();
                }
            }
            while (running && script.active && script.waitState.empty() && elapsed >= script.waitUntil) {
                if (script.lines.empty()) {
                    running = false;
                    break;
                }
                const std::string line = script.lines.front();
                script.lines.pop_front();
                std::string word = line.substr(line.find_first_not_of(" \t"));
                if (word.rfind("waitfor", 0) == 0 && (word.size() == 7 || word[7] == ' ' || word[7] == '\t')) {
                    std::istringstream in(word.substr(7));
                    std::string state;
                    double seconds = 30;
                    in >> state;
                    if (!(in >> seconds))
                        seconds = 30;
                    if (state.empty() || !EnumFromName<GameState>(state) || !std::isfinite(seconds) || seconds < 0) {
                        std::cout << json{{"ok", false}, {"error", "waitfor needs a STATE name and at most SECONDS"}}.dump()
                                  << std::endl;
                        continue;
                    }
                    script.waitState = state;
                    script.waitStateUntil = elapsed + seconds;
                    break;
                }
                if (word.rfind("wait", 0) == 0 && (word.size() == 4 || word[4] == ' ' || word[4] == '\t')) {
                    char* end = nullptr;
                    const double seconds = std::strtod(word.c_str() + 4, &end);
                    if (!std::isfinite(seconds) || seconds < 0 || end == word.c_str() + 4) {
                        std::cout << json{{"ok", false}, {"error", "wait needs SECONDS, a number not below 0"}}.dump()
                                  << std::endl;
                        continue;
                    }
                    script.waitUntil = elapsed + seconds;
                    std::cout << json{{"ok", true}, {"waited", seconds}}.dump() << std::endl;
                    break;
                }
                bool quit = false;
                suppressRender = true;
                std::cout << driver.Execute(line, quit) << std::endl;
                suppressRender = false;
                if (quit || !app.running())
                    running = false;
            }
        }

        DriverHooks::AddCommand("screenshot", "screenshot PATH.png: saves the window's picture (desktop only)",
                                [](const DriverHooks::Args&, json&) { throw DriverError("the window is closed"); });
        if (app.running())
            app.scene().SetRenderHook({});
        if (recorder && app.running())
            recorder->Finish(app);
        app.Shutdown();
        Audio::SetBackend(nullptr); // closes the device while SDL is up
        if (replaying && args.launch.dataDir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(replayDir, ec);
        }
    }
    win.Close();
    SDL_Quit();
    return exitCode;
}
