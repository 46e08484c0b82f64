/*
 * Turns PNG bytes into RGBA pixels and back with stb_image and stb_image_write. Load reads a whole
 * file and hands it to Decode, which checks signature, length and header size before stb unpacks
 * the pixels. In the other direction Save has Encode build the file in memory, then writes and
 * renames it. Failures give false with a reason, except that ReadSize gives a plain false and
 * Encode an empty vector.
 */
#include "frontends/desktop/Png.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include <stb_image.h>
#include <stb_image_write.h>

namespace {
// stb_image also reads other formats, such as JPEG and BMP; this check keeps them out.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Refuse pictures whose pixels alone would take more than this (a corrupt header).
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

bool HasSignature(std::string_view bytes)
{
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

const stbi_uc* Bytes(std::string_view bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

// stb_image takes an int length; a larger buffer is no picture of ours.
bool FitsInt(std::string_view bytes) { return bytes.size() <= static_cast<std::size_t>(INT32_MAX); }

// Receives encoded bytes from stb_image_write; `context` is the vector that Encode passes in.
void Append(void* context, void* data, int size)
{
    auto& out = *static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}
} // namespace

namespace Png {
bool ReadSize(std::string_view bytes, int& width, int& height)
{
    int w = 0, h = 0, channels = 0;
    if (!HasSignature(bytes) || !FitsInt(bytes) ||
        !stbi_info_from_memory(Bytes(bytes), static_cast<int>(bytes.size()), &w, &h, &channels))
        return false;
    // The outputs are left alone when the header cannot be read.
    width = w;
    height = h;
    return width > 0 && height > 0;
}

bool Decode(std::string_view bytes, ImageRGBA& out, std::string& error)
{
    if (!HasSignature(bytes)) {
        error = "not a PNG file (bad signature)";
        return false;
    }
    if (!FitsInt(bytes)) {
        error = "the file is too large for a picture";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(Bytes(bytes), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        error = std::string("unreadable PNG header (") + stbi_failure_reason() + ")";
        return false;
    }
    // The product is taken in 64 bits because two large ints would overflow. 8192x8192 is exactly
    // the limit and still passes; it unpacks to 256 MiB.
    if (width <= 0 || height <= 0 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels) {
        error = "picture size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
        return false;
    }
    // The final 4 asks stb for RGBA whatever the file holds, while `channels` reports the file's
    // own count.
    stbi_uc* pixels =
        stbi_load_from_memory(Bytes(bytes), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("unreadable PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    // `out` is first touched here, so a failed decode leaves the caller's picture as it was.
    out.width = width;
    out.height = height;
    out.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    // stb owns its own buffer, which must be freed with stb's function once the pixels are copied.
    stbi_image_free(pixels);
    return true;
}

bool Load(const std::filesystem::path& file, ImageRGBA& out, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return Decode(bytes, out, error);
}

std::vector<uint8_t> Encode(const uint8_t* rgba, int width, int height, bool withAlpha)
{
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0)
        return out;
    std::vector<uint8_t> rgb;
    const uint8_t* pixels = rgba;
    if (!withAlpha) {
        // Packs the pixels to three bytes: pixel 2 moves from offset 8 to offset 6.
        rgb.resize(static_cast<std::size_t>(width) * height * 3);
        for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
            std::memcpy(&rgb[i * 3], rgba + i * 4, 3);
        pixels = rgb.data();
    }
    const int channels = withAlpha ? 4 : 3;
    // The last argument is the byte length of a row; the rows have no padding. If stb fails, `out`
    // stays empty, which Save takes as an error.
    stbi_write_png_to_func(Append, &out, width, height, channels, pixels, width * channels);
    return out;
}

bool Save(const std::filesystem::path& file, const uint8_t* rgba, int width, int height, std::string& error,
          bool withAlpha)
{
    const std::vector<uint8_t> bytes = Encode(rgba, width, height, withAlpha);
    if (bytes.empty()) {
        error = "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    // "a.png" is written as "a.png.part" in the same folder, so the rename does not have to cross
    // file systems.
    std::filesystem::path tmp = file;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create '" + tmp.string() + "'";
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out write errors, such as a full disk, before the rename. The closing
        // brace then closes the file.
        if (!out.flush()) {
            error = "cannot write '" + tmp.string() + "'";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The leftover temporary is removed; the message does not depend on whether that works.
        std::filesystem::remove(tmp, ec);
        error = "cannot move the picture to '" + file.string() + "'";
        return false;
    }
    return true;
}
} // namespace Png
