// The content loader on mutated content: the first byte picks one shipped data file, the
// rest of the input replaces it, and the whole database loads. Bad content must end in a
// ContentError; anything else (another exception, a crash, a sanitizer report) is a finding.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "game/core/ContentDatabase.h"

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> g_files; // relative to the copied content folder
fs::path g_root;
std::vector<std::string> g_originals;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    g_root = FuzzSupport::ScratchDir() / "content";
    fs::create_directories(g_root);
    fs::copy(fs::path(AS_CONTENT_DIR) / "data", g_root / "data", fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(g_root / "data"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            g_files.push_back(fs::relative(entry.path(), g_root));
    std::sort(g_files.begin(), g_files.end());
    for (const fs::path& f : g_files)
        g_originals.push_back(Resources::ReadLocatedFile(g_root / f));
    Resources::SetContentRoot(g_root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1 || g_files.empty())
        return 0;
    const std::size_t pick = data[0] % g_files.size();
    FuzzSupport::WriteFile(g_root / g_files[pick], FuzzSupport::AsText(data + 1, size - 1));
    try {
        auto content = ContentDatabase::Load();
    } catch (const ContentError&) {}
    FuzzSupport::WriteFile(g_root / g_files[pick], g_originals[pick]);
    return 0;
}
