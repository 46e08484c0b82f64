// Entry of the game executable: a desktop window by default, `--headless` for the driver
// and the bot. The window lives in a sibling executable (AS_DESKTOP_EXECUTABLE) that this one
// hands over to, so that a headless run never loads the desktop's libraries; the sibling is
// built from this same file with the desktop front end linked in.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>

#include "frontends/headless/LaunchArgs.h"
#include "frontends/headless/Bot.h"
#include "frontends/headless/Driver.h"
#include "frontends/headless/Replay.h"
#include "engine/core/WallClock.h"
#include "game/scene/GameApp.h"
#ifdef AS_HAVE_DESKTOP
#include "frontends/desktop/DesktopMain.h"
#include "frontends/desktop/sdlfree/DesktopNotifications.h"
#endif

namespace {
// A folder of its own under the system's temporary folder, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    bool Make(std::string& error)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "airport-security-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a temporary folder for the replay";
            return false;
        }
        path = pattern;
        return true;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

uint32_t RandomSeed() { return static_cast<uint32_t>(std::random_device{}()); }
} // namespace

int main(int argc, char** argv)
{
    std::string error;
    std::optional<LaunchArgs> args = ParseLaunchArgs(argc, argv, error);
    if (!args) {
        if (!error.empty())
            std::fprintf(stderr, "airport-security: %s\n", error.c_str());
        std::fputs(kUsage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }

    if (!args->showNotification.empty()) {
#ifdef AS_HAVE_DESKTOP
        std::error_code ec;
        return ShowDesktopNotification(std::filesystem::read_symlink("/proc/self/exe", ec), args->showNotification,
                                       args->notificationTitle, args->notificationBody, args->launch.dataDir);
#else
        std::fprintf(stderr, "airport-security: this build has no desktop front end to show notifications\n");
        return 2;
#endif
    }

    if (!args->headless) {
#if defined(AS_HAVE_DESKTOP)
        return RunDesktop(*args);
#elif defined(AS_DESKTOP_EXECUTABLE)
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        std::string path = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string(argv[0]);
        const std::size_t slash = path.rfind('/');
        path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + AS_DESKTOP_EXECUTABLE;
        execv(path.c_str(), argv);
        std::fprintf(stderr, "airport-security: cannot start the desktop front end '%s': %s\n", path.c_str(),
                     std::strerror(errno));
        return 2;
#else
        std::fprintf(stderr, "airport-security: this build has no desktop front end (SDL2 was not found); "
                             "run with --headless\n");
        return 2;
#endif
    }

    if (!args->replay.empty()) {
        std::filesystem::path dir = args->launch.dataDir;
        TempFolder temp;
        if (dir.empty()) {
            if (!temp.Make(error)) {
                std::fprintf(stderr, "airport-security: %s\n", error.c_str());
                return 1;
            }
            dir = temp.path;
        }
        return Replay::Player::RunHeadless(args->replay, dir, args->launch.contentDir, std::cout);
    }

    std::optional<Replay::Recorder> recorder;
    if (!args->record.empty()) {
        if (!args->launch.seed)
            args->launch.seed = RandomSeed(); // a replay needs the seed of every launch
        recorder.emplace(args->record);
        if (!recorder->Ok(error)) {
            std::fprintf(stderr, "airport-security: %s\n", error.c_str());
            return 2;
        }
    }
    // A bot steps frames faster than real time: its calendar moves with the frames it plays, so
    // ad capping, the rating prompt and the day's dates give the same run for the same seed.
    if (!args->bot.empty() && !recorder)
        WallClock::Pin(std::chrono::system_clock::now());
    GameApp app(args->launch);
    if (recorder)
        app.SetObserver(&*recorder);
    if (!app.Launch(error)) {
        std::fprintf(stderr, "airport-security: %s\n", error.c_str());
        return 1;
    }
    int code = 0;
    if (!args->bot.empty()) {
        code = RunBot(app, args->bot, args->botSeconds, std::cout);
    } else {
        Driver driver(app);
        if (!args->script.empty()) {
            std::ifstream script(args->script);
            if (!script) {
                std::fprintf(stderr, "airport-security: cannot read script '%s'\n", args->script.c_str());
                return 2;
            }
            code = driver.Run(script, std::cout);
        } else {
            code = driver.Run(std::cin, std::cout);
        }
    }
    if (recorder) {
        recorder->Finish(app);
        if (!recorder->Ok(error)) {
            std::fprintf(stderr, "airport-security: %s\n", error.c_str());
            return code ? code : 1;
        }
    }
    app.ExitProcess(code);
}
