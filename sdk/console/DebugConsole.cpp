/*
 * Keeps the commands in one list that registering, running and listing share, searched linearly by
 * exact name; registering replaces a match in place, so a name occurs at most once.
 */
#include "sdk/console/DebugConsole.h"

#include "engine/core/Log.h"

namespace {
std::vector<DebugConsole::Command>& Table()
{
    static std::vector<DebugConsole::Command> commands;
    return commands;
}
} // namespace

void DebugConsole::RegisterCommand(const std::string& name, const std::string& description, const std::string& method,
                                   std::function<void()> run)
{
    for (Command& c : Table()) {
        if (c.name == name) {
            c = {name, description, method, std::move(run)};
            return;
        }
    }
    Table().push_back({name, description, method, std::move(run)});
}

bool DebugConsole::Run(const std::string& name)
{
    for (const Command& c : Table()) {
        if (c.name == name) {
            Log::Info("[Console] " + name);
            // A copy: the command may register others.
            const std::function<void()> run = c.run;
            // An empty function is skipped, yet the command still counts as found. Returning right
            // after the call also keeps the loop from using an iterator that a registration may
            // have invalidated.
            if (run)
                run();
            return true;
        }
    }
    Log::Error("[Console] unknown command: " + name);
    return false;
}

const std::vector<DebugConsole::Command>& DebugConsole::Commands() { return Table(); }
void DebugConsole::Clear() { Table().clear(); }
