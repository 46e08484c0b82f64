/*
 * Reads the command line into a LaunchArgs in one pass from left to right, then checks the options
 * against each other. Two local helpers fetch an option's value and read a number, and a failure
 * leaves at once with a message in `error` and no result. A repeated option keeps its last value.
 * Paths are only stored, so a missing file shows up later, with whoever opens it.
 */
#include "frontends/headless/LaunchArgs.h"

#include "frontends/headless/Bot.h"

#include <charconv>
#include <cmath>
#include <cstring>

// Kept in step with the parser by hand. The --show-notification, --notification-title and
// --notification-body options are parsed below but not listed here.
const char* kUsage = "usage: airport-security [--headless] [--data-dir DIR] [--seed N] [--lang CODE] [--content DIR]\n"
                     "                        [--script FILE] [--bot perfect|random|wrong] [--bot-seconds S]\n"
                     "                        [--screenshot PATH] [--screenshot-after SECONDS] [--size WxH]\n"
                     "                        [--bench-frames N] [--gallery DIR] [--record FILE] [--replay FILE] "
                     "[--allow-second-instance]\n"
                     "                        [--from-notification ID] [--test-scene sample|capping|ab]\n";

std::optional<LaunchArgs> ParseLaunchArgs(int argc, char** argv, std::string& error)
{
    LaunchArgs a;
    // Takes `i` by reference and moves it onto the value, so the loop does not read the value as
    // an option. The next word is taken whatever it looks like: `--seed --headless` tries
    // "--headless" as the seed and fails there.
    auto value = [&](int& i, const char* name) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    // The whole text has to be a number: for "12s" strtod stops at the s and the value is refused.
    // "inf", "nan" and a number too large for a double do parse, and isfinite turns them down.
    auto number = [&](const char* text, const char* name, double& out) {
        char* end = nullptr;
        out = std::strtod(text, &end);
        if (!end || *end != '\0' || !std::isfinite(out)) {
            error = std::string(name) + " must be a number, got '" + text + "'";
            return false;
        }
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* v = nullptr;
        double d = 0;
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--data-dir") {
            if (!(v = value(i, "--data-dir")))
                return std::nullopt;
            a.launch.dataDir = v;
        } else if (arg == "--content") {
            if (!(v = value(i, "--content")))
                return std::nullopt;
            a.launch.contentDir = v;
        } else if (arg == "--seed") {
            if (!(v = value(i, "--seed")))
                return std::nullopt;
            // from_chars takes no leading space or sign for an unsigned type and reports a value
            // over 4294967295 as an error. Testing *p refuses trailing text such as "12x"; p stays
            // inside the terminated string, so it may be read.
            uint32_t seed = 0;
            auto [p, ec] = std::from_chars(v, v + std::strlen(v), seed);
            if (ec != std::errc() || *p != '\0') {
                error = std::string("--seed must be a whole number, got '") + v + "'";
                return std::nullopt;
            }
            a.launch.seed = seed;
        } else if (arg == "--lang") {
            if (!(v = value(i, "--lang")))
                return std::nullopt;
            a.launch.lang = v;
        } else if (arg == "--script") {
            if (!(v = value(i, "--script")))
                return std::nullopt;
            a.script = v;
        } else if (arg == "--bot") {
            if (!(v = value(i, "--bot")))
                return std::nullopt;
            a.bot = v;
            if (a.bot != "perfect" && a.bot != "random" && a.bot != "wrong") {
                error = "--bot must be perfect, random or wrong";
                return std::nullopt;
            }
        } else if (arg == "--bot-seconds") {
            // The order matters: number must not run when value has answered null.
            if (!(v = value(i, "--bot-seconds")) || !number(v, "--bot-seconds", d))
                return std::nullopt;
            // The upper limit is 30 * 24 * 3600 = 2592000 seconds, a whole number that a float
            // still holds exactly, so the narrowing below does not move it.
            if (d < 0 || d > kMaxBotSeconds) {
                error = "--bot-seconds must be from 0 to " + std::to_string(static_cast<long long>(kMaxBotSeconds)) +
                        " (30 days), got '" + v + "'";
                return std::nullopt;
            }
            a.botSeconds = static_cast<float>(d);
        } else if (arg == "--screenshot") {
            if (!(v = value(i, "--screenshot")))
                return std::nullopt;
            a.screenshot = v;
        } else if (arg == "--screenshot-after") {
            if (!(v = value(i, "--screenshot-after")) || !number(v, "--screenshot-after", d))
                return std::nullopt;
            a.screenshotAfter = static_cast<float>(d);
        } else if (arg == "--size") {
            if (!(v = value(i, "--size")))
                return std::nullopt;
            // sscanf answers how many numbers it read, so "540x" gives 1 and is refused. It writes
            // straight into `a`, which is dropped on failure.
            if (std::sscanf(v, "%dx%d", &a.width, &a.height) != 2 || a.width < 100 || a.height < 100) {
                error = "--size must look like 540x960";
                return std::nullopt;
            }
        } else if (arg == "--bench-frames") {
            if (!(v = value(i, "--bench-frames")))
                return std::nullopt;
            // The type is signed so that "-5" parses and then gets the same message as 0. A stored
            // value is therefore at least 1, which keeps the default 0 free to mean that the
            // option was not given.
            int frames = 0;
            auto [p, ec] = std::from_chars(v, v + std::strlen(v), frames);
            if (ec != std::errc() || *p != '\0' || frames < 1) {
                error = std::string("--bench-frames must be a positive whole number, got '") + v + "'";
                return std::nullopt;
            }
            a.benchFrames = frames;
        } else if (arg == "--gallery") {
            if (!(v = value(i, "--gallery")))
                return std::nullopt;
            a.gallery = v;
        } else if (arg == "--record") {
            if (!(v = value(i, "--record")))
                return std::nullopt;
            a.record = v;
        } else if (arg == "--replay") {
            if (!(v = value(i, "--replay")))
                return std::nullopt;
            a.replay = v;
        } else if (arg == "--allow-second-instance") {
            a.launch.allowSecondInstance = true;
        } else if (arg == "--from-notification") {
            if (!(v = value(i, "--from-notification")))
                return std::nullopt;
            a.launch.openedFromNotification = v;
        } else if (arg == "--show-notification") {
            if (!(v = value(i, "--show-notification")))
                return std::nullopt;
            a.showNotification = v;
        } else if (arg == "--notification-title") {
            if (!(v = value(i, "--notification-title")))
                return std::nullopt;
            a.notificationTitle = v;
        } else if (arg == "--notification-body") {
            if (!(v = value(i, "--notification-body")))
                return std::nullopt;
            a.notificationBody = v;
        } else if (arg == "--test-scene") {
            if (!(v = value(i, "--test-scene")))
                return std::nullopt;
            a.launch.testScene = v;
            // The same names the driver's `scene` command offers beside "game".
            if (a.launch.testScene != "sample" && a.launch.testScene != "capping" && a.launch.testScene != "ab") {
                error = "--test-scene must be sample, capping or ab";
                return std::nullopt;
            }
        } else if (arg == "--help" || arg == "-h") {
            // Help also answers none; the empty error is what lets the caller tell it from a
            // mistake.
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Copied after the loop, because --headless may stand anywhere on the line. The checks between
    // options wait until here for the same reason.
    a.launch.headless = a.headless;
    if (!a.record.empty() && !a.replay.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    if (!a.replay.empty() && (!a.bot.empty() || !a.script.empty())) {
        error = "--replay plays the recorded input; it takes no --bot or --script";
        return std::nullopt;
    }
    return a;
}
