// Cost of one preference write as the game pays it: an upsert committed in its own
// transaction on a WAL store (synchronous=NORMAL) in a temporary folder.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {
class TempStore {
public:
    TempStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "as-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_dir = pattern;
        Log::SetEcho(false);
        m_opened = m_store.Open(m_dir / PrefsStore::kFileName).ok;
    }
    ~TempStore()
    {
        m_store.OpenInMemory(); // closes the file before its folder goes
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    PrefsStore& store() { return m_store; }
    bool opened() const { return m_opened; }

private:
    std::filesystem::path m_dir;
    PrefsStore m_store;
    bool m_opened = false;
};

void BM_PrefsSetInt(benchmark::State& state)
{
    TempStore temp;
    if (!temp.opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    // A store of realistic size: the game keeps a few hundred keys.
    for (int i = 0; i < 300; ++i)
        temp.store().SetInt("PlayerCustomization" + std::to_string(i), i & 1);
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(temp.store().SetInt("Money", ++value));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state)
{
    TempStore temp;
    if (!temp.opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    for (int i = 0; i < 300; ++i)
        temp.store().SetInt("PlayerCustomization" + std::to_string(i), i & 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(temp.store().GetInt("PlayerCustomization150", 0));
}
BENCHMARK(BM_PrefsGetInt);
} // namespace
