#pragma once
// Runs the game executable headless on a script and reads its JSON answers.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct DriverRun {
    std::vector<nlohmann::json> answers;
    std::string stderrText;
    int exitCode = -1;
};

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Runs the game with exactly `args` (after the executable); standard error goes to a file
// in `workDir`.
DriverRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir);

// `extraArgs` go after --headless --data-dir DIR --seed 1.
DriverRun RunDriver(const std::filesystem::path& dataDir, const std::string& script,
                    const std::vector<std::string>& extraArgs = {});
