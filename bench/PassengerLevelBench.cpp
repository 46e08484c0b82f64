// One frame step of the whole game in headless while a passenger level of 10 passengers is
// played: the real scene and content, the level in PASSENGERS with its queue of 10 (each
// with a visible and an X-ray model posed from their animators), the HUD open, and a finger
// held on the lens that sweeps it back and forth every frame (a sphere cast each frame);
// each passenger is answered right as soon as it stands in the scanner. The goal is no more
// than the bag level's frame (BM_BagLevelFrame20Bags).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/PassengerLevelData.h"
#include "game/core/StateManager.h"
#include "game/levels/passengers/PassengerLevelManager.h"
#include "game/levels/passengers/PassengerXrayManager.h"
#include "game/scene/GameApp.h"

#include "bench/BenchSupport.h"

namespace {
constexpr int kPassengers = 10;

void StartLevel(PassengerLevelManager& level, PassengerLevelData& data, StateManager& states)
{
    level.LoadLevel(&data);
    states.ChangeState(GameState::PASSENGERS_INTRO);
    states.ChangeState(GameState::PASSENGERSINSTRUCTIONS);
    states.ChangeState(GameState::PASSENGERS);
}

void BM_PassengerLevelFrame10Passengers(benchmark::State& state)
{
    PassengerLevelData data; // outlives the app, whose level manager points at it
    data.fileName = "bench/passengers_10.json";
    for (int i = 0; i < kPassengers; ++i)
        data.passengersObjects.push_back({"p", 1 + i % 3, i % 3 == 1 ? 1 : 0});
    BenchGame game(state);
    if (!game.app)
        return;
    auto* level = dynamic_cast<PassengerLevelManager*>(game.gm->GetPassengerLevelManager());
    PassengerXrayManager* lens = level ? level->m_xrayManager.get() : nullptr;
    if (!level || !lens) {
        state.SkipWithError("the scene has no passenger level");
        return;
    }
    StartLevel(*level, data, *game.states);
    if (level->NumberToCheck != kPassengers) {
        state.SkipWithError("the level did not load its 10 passengers");
        return;
    }

    int frame = 0;
    for (auto _ : state) {
        // The finger sweeps the lens 6 px a frame, turning every 40 frames.
        const float dx = ((frame / 40) % 2 == 0 ? 6.0f : -6.0f);
        lens->MoveScanner({dx, std::sin(static_cast<float>(frame) * 0.1f) * 4.0f});
        game.app->Step(GameApp::kFixedStep);
        ++frame;
        if (!game.gm->MoveObjects() && level->CurrentObjectInfo()) {
            // The last passenger is not answered: the level starts over instead of ending.
            if (level->m_numberOfObjectsChecked + 1 >= level->NumberToCheck)
                StartLevel(*level, data, *game.states);
            else
                level->CheckAnswer(*level->CurrentObjectIsAcceptable());
        }
    }
    state.counters["passengers"] = static_cast<double>(level->m_levelObjectsToScan.size());
    level->Unload();
}
BENCHMARK(BM_PassengerLevelFrame10Passengers)->Unit(benchmark::kMicrosecond);
} // namespace
