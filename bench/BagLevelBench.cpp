// One frame step of the whole game in headless while a bag level of N bags is played (20, as
// a level has, and 100 and 1,000 to show how a frame grows with the bags): the real scene
// and content, the level in LUGGAGES_SCAN with both rows of N bags, the HUD open and the belt
// kept moving (each stop starts the next step at once, as a correct approval does). The goal
// is under 100 us a frame at 20 bags, and 1,000 bags costing at most 10 times 100 bags.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/BagLevelData.h"
#include "game/core/ContentDatabase.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"
#include "game/scene/GameApp.h"

#include "bench/BenchSupport.h"

namespace {
// Back to the first bag: the X-ray row resets on the switch to the intro, the visible row
// on the switch to the instructions; the play state's switch starts the first step.
void RestartLevel(StateManager& states)
{
    states.ChangeState(GameState::LUGGAGES_SCAN_INTRO);
    states.ChangeState(GameState::INSTRUCTIONS);
    states.ChangeState(GameState::LUGGAGES_SCAN);
}

void BM_BagLevelFrame(benchmark::State& state)
{
    const int kBags = static_cast<int>(state.range(0));
    BagLevelData level; // outlives the app, whose level manager points at it
    BenchGame game(state);
    if (!game.app)
        return;
    LuggagesScanLevelManager* bags = game.gm->GetLuggagesScanLevelManager();
    const ContentDatabase* content = ContentDatabase::Current();
    if (!bags || !content || content->Bags().bags.empty()) {
        state.SkipWithError("the scene has no bag level");
        return;
    }
    level.fileName = "bench/bag_" + std::to_string(kBags) + ".json";
    for (int i = 0; i < kBags; ++i)
        level.objectsToScan.push_back(
            content->Bags().bags[static_cast<std::size_t>(i) % content->Bags().bags.size()].name);
    bags->LoadLevel(&level);
    if (bags->NumberToCheck != kBags) {
        state.SkipWithError("the level did not load its bags");
        return;
    }
    RestartLevel(*game.states);
    Frames(*game.app, 60);

    int steps = 0;
    const int stepsBefore = Scene::Current()->GetSystem<PhysicsSystem>()->stepCount();
    std::size_t tweens = 0;
    for (auto _ : state) {
        tweens += Tweens::ActiveCount();
        game.app->Step(GameApp::kFixedStep);
        if (!game.gm->MoveObjects()) {
            if (++steps >= kBags) {
                RestartLevel(*game.states);
                steps = 0;
            } else {
                game.gm->SetMoveObjects(true);
            }
        }
    }
    state.counters["bags"] = static_cast<double>(bags->m_levelObjectsToScan.size());
    state.counters["tweens"] = static_cast<double>(tweens) / static_cast<double>(state.iterations());
    state.counters["physics"] =
        static_cast<double>(Scene::Current()->GetSystem<PhysicsSystem>()->stepCount() - stepsBefore) /
        static_cast<double>(state.iterations());
    bags->Unload();
}
BENCHMARK(BM_BagLevelFrame)->Arg(20)->Arg(100)->Arg(1000)->ArgName("bags")->Unit(benchmark::kMicrosecond);
} // namespace
