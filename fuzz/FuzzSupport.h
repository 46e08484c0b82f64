#pragma once
// Shared by the fuzz targets: a scratch folder per process and quiet logging.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace FuzzSupport {
// A fresh folder under /dev/shm (or the temp folder), removed at exit.
const std::filesystem::path& ScratchDir();
// Keeps the engine log from printing each line (the fuzzer's output stays readable).
void QuietLog();
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
inline std::string_view AsText(const uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
} // namespace FuzzSupport
