// The headless driver's command lines on one running game: each line of the input is one
// command. Every answer must be one JSON object with "ok". Commands that would run the game
// for long (advance/frames beyond a few seconds, bot) are left out so that an input stays fast.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "frontends/headless/Driver.h"
#include "game/scene/GameApp.h"

namespace {
// Never destroyed: the game must not outlive the engine's statics at exit.
GameApp* g_app = nullptr;
Driver* g_driver = nullptr;

bool TooSlow(const std::string& line)
{
    std::istringstream in(line);
    std::string cmd, arg;
    in >> cmd >> arg;
    if (cmd != "advance" && cmd != "frames")
        return false;
    const double v = std::strtod(arg.c_str(), nullptr);
    return !(v <= (cmd == "advance" ? 2.0 : 120.0));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    LaunchOptions options;
    options.dataDir = FuzzSupport::ScratchDir() / "data";
    options.seed = 1;
    g_app = new GameApp(options);
    std::string error;
    if (!g_app->Launch(error))
        std::abort();
    g_driver = new Driver(*g_app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::istringstream lines{std::string(FuzzSupport::AsText(data, size))};
    std::string line;
    for (int n = 0; n < 16 && std::getline(lines, line); ++n) {
        if (TooSlow(line))
            continue;
        bool quit = false;
        const std::string answer = g_driver->Execute(line, quit);
        const nlohmann::json reply = nlohmann::json::parse(answer, nullptr, false);
        if (reply.is_discarded() || !reply.is_object() || !reply.contains("ok"))
            __builtin_trap();
    }
    Log::Clear();
    return 0;
}
