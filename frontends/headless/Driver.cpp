#include "frontends/headless/Driver.h"

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/scene/DriverHooks.h"
#include "game/scene/GameApp.h"

using nlohmann::json;

namespace {
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

constexpr int kMaxFrames = 60 * 60 * 60; // one hour of game per command at most
} // namespace

Driver::Driver(GameApp& app) : m_app(app) { m_logCursor = Log::TotalWritten(); }

int Driver::Run(std::istream& in, std::ostream& out)
{
    std::string line;
    bool quit = false;
    while (!quit && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        out << Execute(line, quit) << '\n';
        out.flush();
    }
    return 0;
}

std::string Driver::Execute(const std::string& line, bool& quit)
{
    using DriverHooks::Args;
    const std::vector<std::string> words = Split(line);
    json reply = json::object();
    try {
        if (words.empty())
            throw DriverError("empty command");
        const std::string& cmd = words[0];
        const Args args(words.begin() + 1, words.end());

        if (cmd == "advance" || cmd == "frames") {
            int frames = 0;
            if (cmd == "advance") {
                const float seconds = DriverHooks::ArgFloat(args, 0, "SECONDS");
                if (seconds < 0)
                    throw DriverError("SECONDS must not be negative");
                frames = static_cast<int>(std::lround(static_cast<double>(seconds) / GameApp::kFixedStep));
            } else {
                frames = DriverHooks::ArgInt(args, 0, "N");
                if (frames < 0)
                    throw DriverError("N must not be negative");
            }
            if (frames > kMaxFrames)
                throw DriverError("at most " + std::to_string(kMaxFrames) + " frames per command");
            for (int i = 0; i < frames; ++i)
                m_app.Step(GameApp::kFixedStep);
            reply["frames"] = frames;
            reply["time"] = Time::time();
        } else if (cmd == "state") {
            json state = json::object();
            state["frame"] = Time::frameCount();
            state["time"] = Time::time();
            state["unscaledTime"] = Time::unscaledTime();
            state["timeScale"] = Time::timeScale();
            DriverHooks::FillState(state);
            reply.update(state);
        } else if (cmd == "log") {
            json lines = json::array();
            for (const LogLine& l : Log::TakeSince(m_logCursor))
                lines.push_back({{"level", LogLevelName(l.level)}, {"text", l.text}, {"frame", l.frame}});
            reply["lines"] = std::move(lines);
        } else if (cmd == "restart") {
            m_app.Restart();
            reply["restarted"] = true;
        } else if (cmd == "scene") {
            const std::string& name = DriverHooks::Arg(args, 0, "scene (game, sample, capping or ab)");
            if (args.size() > 1)
                throw DriverError("scene takes one name");
            std::string error;
            if (!m_app.SwitchScene(name == "game" ? std::string() : name, error))
                throw DriverError(error);
            reply["scene"] = name;
        } else if (cmd == "quit") {
            quit = true;
            reply["quit"] = true;
        } else if (cmd == "help") {
            json cmds = json::object();
            for (auto& [name, usage] : DriverHooks::Usages())
                cmds[name] = usage;
            reply["commands"] = std::move(cmds);
        } else if (const DriverHooks::Command* hook = DriverHooks::FindCommand(cmd)) {
            (*hook)(args, reply);
        } else {
            throw DriverError("unknown command '" + cmd + "'");
        }
        json out = {{"ok", true}};
        out.update(reply);
        return out.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const DriverError& e) {
        return json{{"ok", false}, {"error", e.what()}}.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& e) {
        return json{{"ok", false}, {"error", std::string("command failed: ") + e.what()}}.dump(
            -1, ' ', false, json::error_handler_t::replace);
    }
}
