#pragma once
// What the benchmarks share: a data folder of their own for a launch, frames stepped at the
// game's fixed step, and the game launched and started for a level's benchmark.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/scene/GameApp.h"
#include "tests/support/TempDir.h"

// A data folder of the benchmark's own (tests/support/TempDir.h), removed at the end.
struct BenchDataDir : TempDir {
    BenchDataDir() : TempDir("as-bench") {}
};

inline void Frames(GameApp& app, int n)
{
    for (int i = 0; i < n; ++i)
        app.Step(GameApp::kFixedStep);
}

// The whole game launched headless (seed 1, the log quiet) on a data folder of its own, then
// stepped `frames` frames: the services start and the first level's intro opens. `app` is
// none when the launch failed or the scene has no flow controller or state machine, and
// `state` is then skipped with the reason. Content the game is to point at is declared
// before it, so that it outlives the game.
struct BenchGame {
    explicit BenchGame(benchmark::State& state, int frames = 120)
    {
        Log::SetEcho(false);
        LaunchOptions options;
        options.dataDir = dir.path();
        options.seed = 1;
        auto launched = std::make_unique<GameApp>(options);
        std::string error;
        if (!launched->Launch(error)) {
            state.SkipWithError(("launch failed: " + error).c_str());
            return;
        }
        Frames(*launched, frames);
        gm = GameManager::Instance();
        states = StateManager::Instance();
        if (!gm || !states) {
            state.SkipWithError("the scene has no flow controller or state machine");
            return;
        }
        app = std::move(launched);
    }

    BenchDataDir dir;
    std::unique_ptr<GameApp> app;
    GameManager* gm = nullptr;
    StateManager* states = nullptr;
};
