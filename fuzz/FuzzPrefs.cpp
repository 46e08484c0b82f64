// The preference store's loader on mutated database files: the input is written as
// prefs.db, the store opens it (moving it aside when it is bad), lists and reads it, writes
// to it and opens it again. Anything but a clean result is a finding.
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const fs::path dir = FuzzSupport::ScratchDir() / "prefs";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / PrefsStore::kFileName;
    FuzzSupport::WriteFile(file, FuzzSupport::AsText(data, size));
    {
        PrefsStore store;
        store.Open(file);
        for (const PrefEntry& e : store.Entries()) {
            store.GetInt(e.key, 1);
            store.GetFloat(e.key, 1.0f);
            store.GetString(e.key, "x");
            (void)e.ValueText();
        }
        store.SetInt("Day", 2);
        store.GetString("v");
        store.DeleteKey("ratebox_lasttime");
        store.Save();
    }
    PrefsStore again;
    again.Open(file);
    if (again.IsWritable() && again.GetInt("Day") != 2)
        __builtin_trap(); // a confirmed write was lost
    Log::Clear();
    return 0;
}
