#pragma once
// Runs the game executable headless on a script and reads its JSON answers.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

struct DriverRun {
    std::vector<nlohmann::json> answers;
    std::string stderrText;
    int exitCode = -1;
};

// Runs the shell command `cmd` and reads one JSON answer a line from its standard output;
// `errFile` is where the command sends its standard error.
DriverRun RunShellCommand(const std::string& cmd, const std::filesystem::path& errFile);

// Runs the game with exactly `args` (after the executable); standard error goes to a file
// in `workDir`.
DriverRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir);

// `extraArgs` go after --headless --data-dir DIR --seed 1.
DriverRun RunDriver(const std::filesystem::path& dataDir, const std::string& script,
                    const std::vector<std::string>& extraArgs = {});

// A live driver session: one command at a time, each answer read before the next command,
// so a test can act on what the game reports (the bag under judgement, the screen shown).
class DriverSession {
public:
    explicit DriverSession(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArgs = {});
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // Sends one command line and returns its answer (a discarded value when the game has
    // gone: then `alive()` is false).
    nlohmann::json Send(const std::string& command);
    bool alive() const { return m_in != nullptr && m_out != nullptr; }
    // Ends the session (quit, then waits for the process); the exit code.
    int Finish();
    // Standard error of the process so far (complete after Finish).
    std::string StderrText() const;

private:
    std::filesystem::path m_errFile;
    int m_pid = -1;
    FILE* m_in = nullptr;  // the game's standard input
    FILE* m_out = nullptr; // the game's standard output
    int m_exitCode = -1;
};
