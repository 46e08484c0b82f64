/*
 * Plays a queued command script in slices between the frames of a loop. Load queues the lines, and
 * Step, called after a frame, takes them off the front until one sets a wait; the wait is kept in
 * members and checked again by later calls. Driver commands go to the execute callback, while a
 * malformed wait line is answered with an error and skipped.
 */
#include "frontends/desktop/sdlfree/DesktopScript.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/core/EnumNames.h"
#include "game/core/GameState.h"

using nlohmann::json;

namespace {
// `word` is `name` alone or followed by blanks.
bool IsCommand(const std::string& word, const char* name)
{
    const std::size_t n = std::char_traits<char>::length(name);
    // The character after the name must be a blank, so "waitfor MENU" is not taken for "wait".
    return word.rfind(name, 0) == 0 && (word.size() == n || word[n] == ' ' || word[n] == '\t');
}
} // namespace

bool DesktopScript::Load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] != '#')
            m_lines.push_back(line);
    }
    // Set even when no line was kept; the first Step while running then returns false and ends the
    // loop.
    m_active = true;
    return true;
}

bool DesktopScript::Step(bool running, double elapsed, const std::string& currentState, const Execute& execute,
                         std::ostream& out)
{
    if (!m_active)
        return running;
    if (!m_waitState.empty()) {
        // Tested before the deadline, so a state reached on the very frame the time runs out still
        // counts as met.
        if (currentState == m_waitState) {
            out << json{{"ok", true}, {"state", m_waitState}, {"at", elapsed}}.dump() << std::endl;
            m_waitState.clear();
        } else if (elapsed >= m_waitStateUntil) {
            out << json{{"ok", false},
                        {"error", "the game did not reach " + m_waitState + " (it is in " + currentState + ")"}}
                       .dump()
                << std::endl;
            m_waitState.clear();
        }
    }
    while (running && m_waitState.empty() && elapsed >= m_waitUntil) {
        if (m_lines.empty())
            return false;
        const std::string line = m_lines.front();
        m_lines.pop_front();
        const std::string word = line.substr(line.find_first_not_of(" \t"));
        if (IsCommand(word, "waitfor")) {
            std::istringstream in(word.substr(7));
            std::string state;
            double seconds = 30;
            in >> state;
            // A failed read can overwrite seconds with 0, so the default is put back for a missing
            // or unreadable number.
            if (!(in >> seconds))
                seconds = 30;
            if (state.empty() || !EnumFromName<GameState>(state) || !std::isfinite(seconds) || seconds < 0) {
                out << json{{"ok", false}, {"error", "waitfor needs a STATE name and at most SECONDS"}}.dump()
                    << std::endl;
                continue;
            }
            m_waitState = state;
            m_waitStateUntil = elapsed + seconds;
            break;
        }
        if (IsCommand(word, "wait")) {
            char* end = nullptr;
            const double seconds = std::strtod(word.c_str() + 4, &end);
            if (!std::isfinite(seconds) || seconds < 0 || end == word.c_str() + 4) {
                out << json{{"ok", false}, {"error", "wait needs SECONDS, a number not below 0"}}.dump() << std::endl;
                continue;
            }
            // Counted from this frame: "wait 1.5" at 2.0 s resumes on the first frame at 3.5 s or
            // later.
            m_waitUntil = elapsed + seconds;
            out << json{{"ok", true}, {"waited", seconds}}.dump() << std::endl;
            break;
        }
        bool quit = false;
        out << execute(line, quit) << std::endl;
        if (quit)
            return false;
    }
    return running;
}
