#pragma once
// What the benchmarks share: a data folder of their own for a launch, and frames stepped
// at the game's fixed step.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/scene/GameApp.h"

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class BenchDataDir {
public:
    BenchDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "as-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~BenchDataDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline void Frames(GameApp& app, int n)
{
    for (int i = 0; i < n; ++i)
        app.Step(GameApp::kFixedStep);
}
