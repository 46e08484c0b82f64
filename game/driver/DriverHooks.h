#pragma once
// What the game adds to the headless driver's protocol: commands and fields of `state`.
// Subsystems register their hooks from InstallDriverHooks (DriverHooks.cpp); handlers read
// the live scene through its singletons at call time, so they survive `restart`.
//
// A command answers a JSON object; `ok` is added by the driver. To refuse, throw
// DriverError with a message naming what is wrong (the session goes on).
#include <functional>
#include <optional>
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

// `usage` starts with the command's syntax, up to ": " when a description follows:
// "name ARG [OPTIONAL]", alternatives as "a|b", several forms joined by " | " (each starting
// with the name), and "ARG..." for an argument that takes the rest of the line. The driver
// refuses a line with more arguments than the syntax allows, with the usage.
void AddCommand(const std::string& name, std::string usage, Command command);
void AddStateField(StateField field);

const Command* FindCommand(const std::string& name);
// Throws DriverError with the usage when `args` holds more than the usage of `name` allows.
void CheckArgCount(const std::string& name, const Args& args);
// The most arguments `usage` allows (see AddCommand); none when it has no limit or does not
// start with `name`.
std::optional<std::size_t> MaxArgs(const std::string& name, const std::string& usage);
std::vector<std::pair<std::string, std::string>> Usages();
void FillState(nlohmann::json& state);

// Installs every subsystem's hooks once.
void InstallDriverHooks();

// The rate dialog the game waits on an answer for, as the driver keeps it in place of the
// native box; none when no answer is awaited. A front end without a person draws it.
struct RateDialogRequest {
    std::string title, text, accept, later;
};
std::optional<RateDialogRequest> WaitingRateDialog();

// Argument helpers that throw DriverError with a clear message.
// Decimal only (no hex, no inf or nan).
int ArgInt(const Args& args, std::size_t index, const char* what);
float ArgFloat(const Args& args, std::size_t index, const char* what);
// A number from `min` to `max`; out of range or not a number names the limits.
double ArgNumberIn(const Args& args, std::size_t index, const char* what, double min, double max);
long long ArgIntIn(const Args& args, std::size_t index, const char* what, long long min, long long max);
// An argument as a message shows it: cut to a short excerpt.
std::string Shown(const std::string& text);
const std::string& Arg(const Args& args, std::size_t index, const char* what);
} // namespace DriverHooks
