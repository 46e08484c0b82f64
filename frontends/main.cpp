// Entry of the game executable: a desktop window by default, `--headless` for the driver
// and the bot.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "frontends/LaunchArgs.h"
#include "frontends/headless/Bot.h"
#include "frontends/headless/Driver.h"
#include "game/scene/GameApp.h"
#ifdef AS_HAVE_DESKTOP
#include "frontends/desktop/DesktopMain.h"
#include "frontends/desktop/DesktopNotifications.h"
#endif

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
#ifdef AS_HAVE_DESKTOP
        return RunDesktop(*args);
#else
        std::fprintf(stderr, "airport-security: this build has no desktop front end (SDL2 was not found); "
                             "run with --headless\n");
        return 2;
#endif
    }

    GameApp app(args->launch);
    if (!app.Launch(error)) {
        std::fprintf(stderr, "airport-security: %s\n", error.c_str());
        return 1;
    }
    if (!args->bot.empty())
        return RunBot(app, args->bot, args->botSeconds, std::cout);

    Driver driver(app);
    if (!args->script.empty()) {
        std::ifstream script(args->script);
        if (!script) {
            std::fprintf(stderr, "airport-security: cannot read script '%s'\n", args->script.c_str());
            return 2;
        }
        return driver.Run(script, std::cout);
    }
    return driver.Run(std::cin, std::cout);
}
