// The phases of a headless start, each on its own (process start and dynamic linking are
// measured from outside, by the peer comparison): opening the preference store, loading the
// content, building the scene, and the whole launch with its first frame and shutdown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Mesh.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/ContentDatabase.h"
#include "game/scene/GameApp.h"

#include "bench/BenchSupport.h"

namespace {
// A second launch's store: the file exists and holds a few hundred keys.
void BM_StartPrefsOpen(benchmark::State& state)
{
    Log::SetEcho(false);
    BenchDataDir dir;
    const std::filesystem::path file = dir.path() / PrefsStore::kFileName;
    {
        PrefsStore store;
        if (!store.Open(file)) {
            state.SkipWithError("cannot open a store in the temporary folder");
            return;
        }
        for (int i = 0; i < 300; ++i)
            store.SetInt("PlayerCustomization" + std::to_string(i), i & 1);
    }
    for (auto _ : state) {
        PrefsStore store;
        benchmark::DoNotOptimize(store.Open(file));
    }
}
BENCHMARK(BM_StartPrefsOpen)->Unit(benchmark::kMicrosecond);

// A store's file with its log and shared-memory index, gone: the next open makes a new one.
void RemoveStoreFiles(const std::filesystem::path& file)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

// About as many default values as a first launch writes.
void WriteFirstLaunchDefaults(PrefsStore& store)
{
    for (int i = 0; i < 100; ++i)
        store.SetInt("PlayerCustomization" + std::to_string(i), i & 1);
}

// The first launch on a new data folder writes about a hundred default values: one
// transaction for all of them (1, the start-up batch) or one each (0).
void BM_StartPrefsFirstLaunchWrites(benchmark::State& state)
{
    Log::SetEcho(false);
    const bool batch = state.range(0) != 0;
    BenchDataDir dir;
    const std::filesystem::path file = dir.path() / PrefsStore::kFileName;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveStoreFiles(file);
        state.ResumeTiming();
        PrefsStore store(file);
        if (batch)
            store.BeginStartupBatch();
        WriteFirstLaunchDefaults(store);
        store.EndStartupBatch();
    }
}
BENCHMARK(BM_StartPrefsFirstLaunchWrites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A first launch's whole store: the new file made, its hundred defaults written as one
// batch, saved at quit and closed. With only those defaults (0) the file is never synced; a
// write of the game's own after the batch (1) turns syncing on, as a player's first progress
// does, and the save then syncs the log and the file.
void BM_StartPrefsFirstLaunchLife(benchmark::State& state)
{
    Log::SetEcho(false);
    const bool progress = state.range(0) != 0;
    BenchDataDir dir;
    const std::filesystem::path file = dir.path() / PrefsStore::kFileName;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveStoreFiles(file);
        state.ResumeTiming();
        PrefsStore store(file);
        store.BeginStartupBatch();
        WriteFirstLaunchDefaults(store);
        store.EndStartupBatch();
        if (progress)
            store.SetInt("Coins", 10);
        benchmark::DoNotOptimize(store.Save());
    }
}
BENCHMARK(BM_StartPrefsFirstLaunchLife)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading every shipped data file from the disk (the page cache, after the first round) as
// the content loader does: the system calls and the copies, without the parse.
void BM_StartContentRead(benchmark::State& state)
{
    Log::SetEcho(false);
    const std::filesystem::path root = AS_CONTENT_DIR;
    Resources::SetContentRoot(root);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "data"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(std::filesystem::relative(entry.path(), root));
    std::size_t bytes = 0;
    for (auto _ : state)
        for (const auto& file : files) {
            const std::optional<std::string> text = Resources::ReadContentFile(file);
            bytes += text ? text->size() : 0;
        }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_StartContentRead)->Unit(benchmark::kMicrosecond);

// Parsing every shipped data file, the text already in memory: the parser and the document
// it builds, without the file system or the checks of the content.
void BM_StartContentParse(benchmark::State& state)
{
    Log::SetEcho(false);
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(AS_CONTENT_DIR) / "data"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.emplace_back(entry.path().string(), Resources::ReadLocatedFile(entry.path()));
    std::size_t bytes = 0;
    for (const auto& file : files)
        bytes += file.second.size();
    for (auto _ : state)
        for (const auto& [name, text] : files)
            benchmark::DoNotOptimize(Resources::ParseJson(text, name));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_StartContentParse)->Unit(benchmark::kMicrosecond);

void BM_StartContentLoad(benchmark::State& state)
{
    Log::SetEcho(false);
    Resources::SetContentRoot(AS_CONTENT_DIR);
    for (auto _ : state)
        benchmark::DoNotOptimize(ContentDatabase::Load());
}
BENCHMARK(BM_StartContentLoad)->Unit(benchmark::kMicrosecond);

// Making a UI of 20 views of 30 placed rects, each with a child: inside a scene build (1),
// as a launch makes its screens, or outside one (0), where every setter lays out at once.
void BM_StartUiBuild(benchmark::State& state)
{
    Log::SetEcho(false);
    const bool inBuild = state.range(0) != 0;
    for (auto _ : state) {
        Scene scene;
        UISystem::For(scene);
        if (inBuild)
            scene.BeginBuild();
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int v = 0; v < 20; ++v) {
            GameObject* view = canvas->CreateChild("View" + std::to_string(v));
            RectTransform::Of(view)->Stretch();
            for (int i = 0; i < 30; ++i) {
                GameObject* item = view->CreateChild("Item" + std::to_string(i));
                RectTransform::Of(item)->Place({0.5f, 1.0f}, {0.0f, -40.0f * static_cast<float>(i)}, {300, 36});
                RectTransform::Of(item->CreateChild("Label"))->Stretch();
            }
        }
        if (inBuild)
            scene.EndBuild();
        benchmark::DoNotOptimize(canvas->transform()->localPosition());
    }
}
BENCHMARK(BM_StartUiBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The scene build of a launch: what Restart does after the content is loaded.
void BM_StartSceneBuild(benchmark::State& state)
{
    Log::SetEcho(false);
    BenchDataDir data;
    LaunchOptions options;
    options.dataDir = data.path();
    options.seed = 1;
    GameApp app(options);
    std::string error;
    if (!app.Launch(error)) {
        state.SkipWithError(("launch failed: " + error).c_str());
        return;
    }
    for (auto _ : state)
        app.Restart();
}
BENCHMARK(BM_StartSceneBuild)->Unit(benchmark::kMicrosecond);

// Launch, one frame, shut down: the in-process part of `--headless` with `frames 1` and `quit`.
void BM_StartLaunchFirstFrameQuit(benchmark::State& state)
{
    Log::SetEcho(false);
    BenchDataDir data;
    LaunchOptions options;
    options.dataDir = data.path();
    options.seed = 1;
    for (auto _ : state) {
        GameApp app(options);
        std::string error;
        if (!app.Launch(error)) {
            state.SkipWithError(("launch failed: " + error).c_str());
            return;
        }
        app.Step(GameApp::kFixedStep);
    }
}
BENCHMARK(BM_StartLaunchFirstFrameQuit)->Unit(benchmark::kMicrosecond);

// The scene build asks for its procedural meshes over and over (the same sizes for every
// belt part, chair and tray); a request already answered must cost far less than a new one.
void BM_StartMeshRequestsRepeated(benchmark::State& state)
{
    Log::SetEcho(false);
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) {
            const float size = 0.5f + 0.01f * static_cast<float>(i % 20);
            benchmark::DoNotOptimize(Mesh::Box(glm::vec3(size, 0.2f, size)));
            benchmark::DoNotOptimize(Mesh::RoundedBox(glm::vec3(size, 0.3f, 0.4f), 0.05f, 3));
            benchmark::DoNotOptimize(Mesh::Cylinder(0.1f * size, 1.0f, 12));
        }
}
BENCHMARK(BM_StartMeshRequestsRepeated)->Unit(benchmark::kMicrosecond);
} // namespace
