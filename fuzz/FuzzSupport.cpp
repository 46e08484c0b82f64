/*
 * Gives each fuzz process one scratch folder, made on first use and deleted at exit, a silent
 * engine log and a plain file writer.
 */
#include "FuzzSupport.h"

#include <stdlib.h>

#include <fstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace FuzzSupport {
namespace {
struct Scratch {
    fs::path path;
    Scratch()
    {
        std::error_code ec;
        // Prefers /dev/shm, which Linux keeps in memory, as fuzz inputs rewrite files constantly.
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "as-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
} // namespace

const fs::path& ScratchDir()
{
    // A function-local static is built once, so later calls return the same folder.
    static Scratch scratch;
    return scratch.path;
}

void QuietLog()
{
    Log::SetEcho(false);
    Log::Clear();
}

void WriteFile(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
} // namespace FuzzSupport
