#pragma once
// What the game adds to the headless driver's protocol: commands and fields of `state`.
// Subsystems register their hooks from InstallDriverHooks (DriverHooks.cpp); handlers read
// the live scene through its singletons at call time, so they survive `restart`.
//
// A command answers a JSON object; `ok` is added by the driver. To refuse, throw
// DriverError with a message naming what is wrong (the session goes on).
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace DriverHooks {
using Args = std::vector<std::string>;
using Command = std::function<void(const Args& args, nlohmann::json& reply)>;
using StateField = std::function<void(nlohmann::json& state)>;

void AddCommand(const std::string& name, std::string usage, Command command);
void AddStateField(StateField field);

const Command* FindCommand(const std::string& name);
std::vector<std::pair<std::string, std::string>> Usages();
void FillState(nlohmann::json& state);

// Installs every subsystem's hooks once.
void InstallDriverHooks();

// Argument helpers that throw DriverError with a clear message.
int ArgInt(const Args& args, std::size_t index, const char* what);
float ArgFloat(const Args& args, std::size_t index, const char* what);
const std::string& Arg(const Args& args, std::size_t index, const char* what);
} // namespace DriverHooks
