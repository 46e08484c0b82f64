/*
 * Keeps the driver's commands and state callbacks in one registry and parses command arguments.
 * Subsystems add entries, which are then looked up by name or run in turn to fill the state;
 * command handlers read their arguments through the helpers, which throw DriverError on bad input.
 */
#include "game/scene/DriverHooks.h"

#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace {
struct Registry {
    std::map<std::string, std::pair<std::string, DriverHooks::Command>> commands;
    std::vector<DriverHooks::StateField> fields;
    bool installed = false;
};
Registry& R()
{
    static Registry r;
    return r;
}
} // namespace

namespace DriverHooks {
void AddCommand(const std::string& name, std::string usage, Command command)
{
    // A name added twice keeps the later usage and handler.
    R().commands[name] = {std::move(usage), std::move(command)};
}

void AddStateField(StateField field) { R().fields.push_back(std::move(field)); }

const Command* FindCommand(const std::string& name)
{
    auto it = R().commands.find(name);
    // Points into the map, whose nodes stay put when other commands are added.
    return it == R().commands.end() ? nullptr : &it->second.second;
}

std::vector<std::pair<std::string, std::string>> Usages()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [name, entry] : R().commands)
        out.emplace_back(name, entry.first);
    return out;
}

void FillState(nlohmann::json& state)
{
    for (auto& f : R().fields)
        f(state);
}

const std::string& Arg(const Args& args, std::size_t index, const char* what)
{
    if (index >= args.size())
        throw DriverError(std::string("missing ") + what);
    return args[index];
}

int ArgInt(const Args& args, std::size_t index, const char* what)
{
    const std::string& s = Arg(args, index, what);
    int value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Refuses "12x" by the end check, and "+5", blanks and overflow by the error code.
    if (ec != std::errc() || p != s.data() + s.size())
        throw DriverError(std::string(what) + " must be an integer, got '" + s + "'");
    return value;
}

float ArgFloat(const Args& args, std::size_t index, const char* what)
{
    const std::string& s = Arg(args, index, what);
    try {
        std::size_t used = 0;
        const float v = std::stof(s, &used);
        // The empty message never gets out: the catch below replaces it, as it does stof's own
        // errors.
        if (used != s.size() || !std::isfinite(v))
            throw DriverError("");
        return v;
    } catch (...) {
        throw DriverError(std::string(what) + " must be a number, got '" + s + "'");
    }
}
} // namespace DriverHooks
