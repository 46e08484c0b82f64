#pragma once
// PNG reading and writing for icons, content pictures and screenshots, on stb_image and
// stb_image_write (Debian's libstb).
//
// Reading takes any PNG (grey, grey + alpha, RGB, RGBA, palette with transparency, 16-bit
// channels reduced to 8, interlaced or not); other files and broken ones are refused with a
// reason. Writing makes 8-bit RGBA (or RGB) files.
//
// Pixels are RGBA, 4 bytes each, rows from the top of the picture down.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ImageRGBA {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4

    ImageRGBA() = default;
    ImageRGBA(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

namespace Png {
// False with `error` set when the bytes are not a PNG we can read.
bool Decode(std::string_view bytes, ImageRGBA& out, std::string& error);
bool Load(const std::filesystem::path& file, ImageRGBA& out, std::string& error);
// Width and height from the header only.
bool ReadSize(std::string_view bytes, int& width, int& height);

// `rgba` has `height` rows of `width` pixels, top row first; `withAlpha` false drops alpha.
std::vector<uint8_t> Encode(const uint8_t* rgba, int width, int height, bool withAlpha = true);
// Writes through a temporary file renamed into place, so a reader never sees half a file.
bool Save(const std::filesystem::path& file, const uint8_t* rgba, int width, int height, std::string& error,
          bool withAlpha = true);
} // namespace Png
