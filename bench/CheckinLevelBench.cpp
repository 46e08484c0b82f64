// One frame step of the whole game in headless while a check-in level of 20 suitcases with
// its three rules is played: the real scene and content, the level in LUGGAGES_CHECK with
// the background suitcases riding the hall belt, the HUD counting each weight, and every
// suitcase answered right as soon as the buttons light up (accepted ones jump onto the belt
// and ride it, rejected ones are thrown). Compare with BM_BagLevelFrame20Bags.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "game/core/Contract.h"
#include "game/core/GameManager.h"
#include "game/core/LuggageCheckLevelData.h"
#include "game/core/StateManager.h"
#include "game/levels/ButtonFeedback.h"
#include "game/levels/checkin/LuggagesCheckLevelManager.h"
#include "game/scene/GameApp.h"

#include "bench/BenchSupport.h"

namespace {
constexpr int kSuitcases = 20;

// The level from its first suitcase again: loaded anew by the flow controller, then the
// clipboard and play.
void RestartLevel(GameManager& gm, StateManager& states)
{
    if (LevelManager* level = gm.ActiveLevelManager())
        level->Unload();
    gm.LoadLevel();
    states.ChangeState(GameState::LUGGAGES_CHECK_INSTRUCTIONS);
    states.ChangeState(GameState::LUGGAGES_CHECK);
}

void BM_CheckinLevelFrame20Suitcases(benchmark::State& state)
{
    LuggageCheckLevelData data; // outlives the app, whose level manager points at it
    data.fileName = "bench/checkin_20.json";
    data.levelDestination = Destination::NY;
    data.luggagesColor = LuggagesColors::BLUE;
    data.maxWeight = 25;
    data.weightStatus = WeightStatus::LESS_THAN;
    for (int i = 0; i < kSuitcases; ++i) {
        LuggageData d;
        d.correctDestination = i % 3 != 1;
        d.hasCorrectWeight = i % 4 != 2;
        d.randomColor = i % 2 == 1;
        d.color = LuggagesColors::BLUE;
        data.luggagesList.emplace_back(d);
    }
    BenchGame game(state);
    if (!game.app)
        return;
    auto* level = dynamic_cast<LuggagesCheckLevelManager*>(game.gm->GetLuggagesCheckLevelManager());
    ButtonFeedback* approve = nullptr;
    ButtonFeedback* reject = nullptr;
    for (ButtonFeedback* b : game.app->scene().FindObjectsOfType<ButtonFeedback>())
        (b->isApproveButton ? approve : reject) = b;
    if (!level || !approve || !reject) {
        state.SkipWithError("the scene has no check-in level");
        return;
    }
    // The tutorial's contract plays the bench's level instead of its own.
    Contract* contract = game.gm->SelectedContract();
    if (!contract) {
        state.SkipWithError("no contract in play");
        return;
    }
    contract->levels = {&data};
    contract->sortedLevels = {&data};
    RestartLevel(*game.gm, *game.states);
    Frames(*game.app, 60);

    for (auto _ : state) {
        game.app->Step(GameApp::kFixedStep);
        if (level->m_numberOfObjectsChecked >= level->NumberToCheck) {
            RestartLevel(*game.gm, *game.states);
            continue;
        }
        if (!game.gm->MoveObjects() && game.gm->AreButtonsInteractable())
            if (const std::optional<bool> acceptable = level->CurrentObjectIsAcceptable())
                (*acceptable ? approve : reject)->Press();
    }
    state.counters["suitcases"] = static_cast<double>(level->m_luggagesToCheck.size());
    if (const PhysicsSystem* physics = PhysicsSystem::Of(&game.app->scene())) {
        state.counters["colliders"] = static_cast<double>(physics->colliders().size());
        state.counters["bodies"] = static_cast<double>(physics->rigidbodies().size());
    }
    level->Unload();
}
BENCHMARK(BM_CheckinLevelFrame20Suitcases)->Unit(benchmark::kMicrosecond);
} // namespace
