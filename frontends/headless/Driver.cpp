/*
 * Turns command lines into calls on the running game and answers each with one line of JSON. Run
 * reads and filters the input, and Execute splits a line into words, records it for replay and
 * runs either a built-in command or a registered hook, which fills the reply. Failures travel as
 * exceptions and become an error object at the end of Execute, so a bad command does not end the
 * session.
 */
#include "frontends/headless/Driver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frontends/headless/Replay.h"
#include "game/driver/DriverHooks.h"
#include "game/scene/GameApp.h"

using nlohmann::json;

namespace {
// Runs of white space separate words and quotes have no meaning, so an argument cannot hold a
// space.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// That is 216000 frames. `advance` divides it by 60 for its limit of 3600 seconds, so the two
// limits agree only while kFixedStep is a sixtieth of a second.
constexpr int kMaxFrames = 60 * 60 * 60; // one hour of game per command at most

// Error messages stay a line long whatever a command echoes.
std::string Cut(std::string text)
{
    // The dots count towards the limit: 397 bytes of text and 3 dots. A cut may split a UTF-8
    // character, which the replace handler of the dumps below tolerates.
    constexpr std::size_t kMax = 400;
    if (text.size() > kMax)
        text = text.substr(0, kMax - 3) + "...";
    return text;
}
} // namespace

// The first `log` answers every line since the process started: the launch's own lines
// (a store moved aside or read-only, content warnings) are part of what a session sees.
Driver::Driver(GameApp& app) : m_app(app) { m_logCursor = 0; }

int Driver::Run(std::istream& in, std::ostream& out)
{
    std::string line;
    bool quit = false;
    while (!quit && std::getline(in, line)) {
        // getline removes only the newline, so a script with Windows line ends would leave the
        // return on the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines and # lines get no answer, so answers must not be matched to input lines by
        // number.
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        out << Execute(line, quit) << '\n';
        // Flushed after each answer, so that a program on the other end of a pipe can wait for it
        // before it sends the next command.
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
        // A replay steps the recorded frames itself; every other command is an input.
        if (cmd != "advance" && cmd != "frames")
            Replay::Record(Replay::kDriver, line);

        // The built-in commands and the most arguments each takes.
        static const std::pair<const char*, std::size_t> kBuiltIns[] = {
            {"advance", 1}, {"frames", 1}, {"state", 0}, {"log", 0}, {"restart", 0}, {"quit", 0}, {"help", 0}};
        // `scene` is not in the table and checks its own count below; hooks go through
        // CheckArgCount.
        for (const auto& [name, most] : kBuiltIns)
            if (cmd == name && args.size() > most)
                throw DriverError("'" + cmd + "' takes " + (most == 0 ? std::string("no arguments") : "one argument") +
                                  ", got " + std::to_string(args.size()));

        if (cmd == "advance" || cmd == "frames") {
            int frames = 0;
            if (cmd == "advance") {
                // Checked as a number of seconds before any conversion to frames.
                const double seconds = DriverHooks::ArgNumberIn(args, 0, "SECONDS", 0.0, kMaxFrames / 60.0);
                // Rounds to the nearest frame: with a step of 1/60, 0.02 seconds is 1.2 steps and
                // runs one frame.
                frames = static_cast<int>(std::lround(seconds / GameApp::kFixedStep));
            } else {
                frames = static_cast<int>(DriverHooks::ArgIntIn(args, 0, "N", 0, kMaxFrames));
            }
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
            // Only raises the flag; the reply still goes back, and Run writes it before its loop
            // ends.
            quit = true;
            reply["quit"] = true;
        } else if (cmd == "help") {
            json cmds = json::object();
            for (auto& [name, usage] : DriverHooks::Usages())
                cmds[name] = usage;
            reply["commands"] = std::move(cmds);
        } else if (const DriverHooks::Command* hook = DriverHooks::FindCommand(cmd)) {
            // Hooks are looked up last, so a hook named like a built-in is not reached.
            DriverHooks::CheckArgCount(cmd, args);
            (*hook)(args, reply);
        } else {
            throw DriverError("unknown command '" + DriverHooks::Shown(cmd) + "'");
        }
        // update overwrites equal keys, so a hook that puts its own "ok" in the reply replaces
        // this one.
        json out = {{"ok", true}};
        out.update(reply);
        return out.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const DriverError& e) {
        return json{{"ok", false}, {"error", Cut(e.what())}}.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& e) {
        return json{{"ok", false}, {"error", Cut(std::string("command failed: ") + e.what())}}.dump(
            -1, ' ', false, json::error_handler_t::replace);
    }
}
