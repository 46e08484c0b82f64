#pragma once
// The in-game debug console: commands registered by name with a description and the
// static method they run. Registering a name again replaces its command (a scene built
// again registers again). Running logs "[Console] " + the name, or an error for an unknown
// name. Main thread only.
#include <functional>
#include <string>
#include <vector>

class DebugConsole {
public:
    struct Command {
        std::string name;
        std::string description;
        std::string method; // "Class.Method", for the console's listing
        std::function<void()> run;
    };

    static void RegisterCommand(const std::string& name, const std::string& description, const std::string& method,
                                std::function<void()> run);
    // False, with an error in the log, when no command has that name.
    static bool Run(const std::string& name);
    static const std::vector<Command>& Commands();
    static void Clear();
};
