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
#include "frontends/LaunchArgs.h"
#include "frontends/desktop/AdOverlay.h"
#include "frontends/desktop/DesktopAudio.h"
#include "frontends/desktop/DesktopInput.h"
#include "frontends/desktop/RateDialogOverlay.h"
#include "frontends/desktop/ScreenshotPath.h"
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
#include "frontends/headless/Driver.h"
#include "game/scene/DriverHooks.h"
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
    bool active = false;
};
} // namespace

int RunDesktop(const LaunchArgs& args)
{
    const bool interactive = args.screenshot.empty() && args.script.empty() && args.benchFrames == 0;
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
        DesktopRumble rumble;
        trace("audio, controller");

        LaunchOptions options = args.launch;
        options.headless = false;
        GameApp app(options);
        if (exitCode == 0 && !app.Launch(error)) {
            std::fprintf(stderr, "airport-security: %s\n", error.c_str());
            exitCode = 1;
        }
        trace("game launched");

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

        unsigned sceneSerial = 0;
        bool running = exitCode == 0;
        bool paused = false;
        bool wantScreenshot = false;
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
            SDL_Event event;
            // A minimised window waits for events instead of spinning.
            if (paused && SDL_WaitEventTimeout(&event, 100))
                SDL_PushEvent(&event);
            while (SDL_PollEvent(&event)) {
                rumble.Handle(event);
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
                    case SDLK_AC_BACK: BackButton::Press(); break;
                    case SDLK_F12: wantScreenshot = true; break;
                    default: break;
                    }
                }
                if (event.type == SDL_WINDOWEVENT) {
                    switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        paused = true;
                        Application::NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (paused) {
                            paused = false;
                            last = Clock::now();
                            Application::NotifyPause(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
                    default: break;
                    }
                }
                if (app.running())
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
            const float step = args.benchFrames > 0 ? GameApp::kFixedStep : std::min(real, 0.1f);
            rendered = false;
            app.Step(step, args.benchFrames > 0 ? step : real);
            if (!app.running())
                break;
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
                    const json report = {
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
                    std::cout << json{{"bench", report}}.dump() << std::endl;
                    running = false;
                }
            }
            platform.AfterFrame();

            // Script lines until the next wait.
            while (running && script.active && elapsed >= script.waitUntil) {
                if (script.lines.empty()) {
                    running = false;
                    break;
                }
                const std::string line = script.lines.front();
                script.lines.pop_front();
                std::string word = line.substr(line.find_first_not_of(" \t"));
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
        app.Shutdown();
        Audio::SetBackend(nullptr); // closes the device while SDL is up
    }
    win.Close();
    SDL_Quit();
    return exitCode;
}
