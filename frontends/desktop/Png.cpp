#include "frontends/desktop/Png.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <zlib.h>

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Refuse pictures whose pixels alone would take more than this (a corrupt header).
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

uint32_t ReadU32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, std::size_t size)
{
    PutU32(out, static_cast<uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    PutU32(out, static_cast<uint32_t>(crc));
}

uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

bool Inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::size_t expected, std::string& error)
{
    out.resize(expected);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        error = "zlib could not start";
        return false;
    }
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    const std::size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && produced == expected)) {
        error = "the compressed picture data is damaged";
        return false;
    }
    if (produced != expected) {
        error = "the picture data is shorter than its size says";
        return false;
    }
    return true;
}
} // namespace

namespace Png {
bool ReadSize(std::string_view bytes, int& width, int& height)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    if (bytes.size() < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    width = static_cast<int>(ReadU32(p + 16));
    height = static_cast<int>(ReadU32(p + 20));
    return width > 0 && height > 0;
}

bool Decode(std::string_view bytes, ImageRGBA& out, std::string& error)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < 8 || std::memcmp(p, kSignature, 8) != 0) {
        error = "not a PNG file (bad signature)";
        return false;
    }
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = -1, interlace = 0;
    bool haveHeader = false;
    std::vector<uint8_t> idat;
    std::array<uint8_t, 256 * 4> palette{};
    for (std::size_t i = 0; i < 256; ++i)
        palette[i * 4 + 3] = 255;
    int paletteSize = 0;
    int trnsGrey = -1;
    int trnsRgb[3] = {-1, -1, -1};
    std::size_t pos = 8;
    bool ended = false;
    while (pos + 12 <= n) {
        const uint32_t len = ReadU32(p + pos);
        const char* type = reinterpret_cast<const char*>(p + pos + 4);
        if (len > n - pos - 12) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const uint8_t* data = p + pos + 8;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), p + pos + 4, len + 4);
        if (crc != ReadU32(data + len)) {
            error = std::string("the ") + std::string(type, 4) + " chunk fails its checksum";
            return false;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len != 13) {
                error = "the header chunk has the wrong size";
                return false;
            }
            width = ReadU32(data);
            height = ReadU32(data + 4);
            bitDepth = data[8];
            colorType = data[9];
            interlace = data[12];
            haveHeader = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            paletteSize = static_cast<int>(std::min<uint32_t>(len / 3, 256));
            for (int i = 0; i < paletteSize; ++i) {
                palette[i * 4 + 0] = data[i * 3 + 0];
                palette[i * 4 + 1] = data[i * 3 + 1];
                palette[i * 4 + 2] = data[i * 3 + 2];
            }
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            if (colorType == 3) {
                for (uint32_t i = 0; i < len && i < 256; ++i)
                    palette[i * 4 + 3] = data[i];
            } else if (colorType == 0 && len >= 2) {
                trnsGrey = (data[0] << 8) | data[1];
            } else if (colorType == 2 && len >= 6) {
                for (int c = 0; c < 3; ++c)
                    trnsRgb[c] = (data[c * 2] << 8) | data[c * 2 + 1];
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            idat.insert(idat.end(), data, data + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
            break;
        }
        pos += 12 + len;
    }
    if (!haveHeader) {
        error = "the file has no header chunk";
        return false;
    }
    if (!ended) {
        error = "the file is cut short (no end chunk)";
        return false;
    }
    if (width == 0 || height == 0 || uint64_t(width) * height > kMaxPixels) {
        error = "unsupported picture size " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    if (interlace != 0) {
        error = "interlaced pictures are not supported";
        return false;
    }
    int channels = 0;
    switch (colorType) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: error = "unknown colour type " + std::to_string(colorType); return false;
    }
    const bool depthOk = colorType == 3 ? (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8)
                                        : bitDepth == 8;
    if (!depthOk) {
        error = "unsupported bit depth " + std::to_string(bitDepth) + " for colour type " + std::to_string(colorType);
        return false;
    }
    if (colorType == 3 && paletteSize == 0) {
        error = "a palette picture without a palette";
        return false;
    }
    const std::size_t bitsPerPixel = static_cast<std::size_t>(channels) * bitDepth;
    const std::size_t stride = (width * bitsPerPixel + 7) / 8;
    const std::size_t bpp = std::max<std::size_t>(1, bitsPerPixel / 8);
    std::vector<uint8_t> raw;
    if (!Inflate(idat, raw, (stride + 1) * height, error))
        return false;

    // Undo the per-row filters in place.
    std::vector<uint8_t> prev(stride, 0);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = &raw[y * (stride + 1)];
        const uint8_t filter = row[0];
        uint8_t* cur = row + 1;
        for (std::size_t x = 0; x < stride; ++x) {
            const int a = x >= bpp ? cur[x - bpp] : 0;
            const int b = prev[x];
            const int c = x >= bpp ? prev[x - bpp] : 0;
            switch (filter) {
            case 0: break;
            case 1: cur[x] = static_cast<uint8_t>(cur[x] + a); break;
            case 2: cur[x] = static_cast<uint8_t>(cur[x] + b); break;
            case 3: cur[x] = static_cast<uint8_t>(cur[x] + ((a + b) >> 1)); break;
            case 4: cur[x] = static_cast<uint8_t>(cur[x] + Paeth(a, b, c)); break;
            default: error = "unknown row filter " + std::to_string(filter); return false;
            }
        }
        std::memcpy(prev.data(), cur, stride);
    }

    out = ImageRGBA(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* src = &raw[y * (stride + 1) + 1];
        uint8_t* dst = out.At(0, static_cast<int>(y));
        for (uint32_t x = 0; x < width; ++x, dst += 4) {
            switch (colorType) {
            case 0:
                dst[0] = dst[1] = dst[2] = src[x];
                dst[3] = trnsGrey == src[x] ? 0 : 255;
                break;
            case 2:
                std::memcpy(dst, src + x * 3, 3);
                dst[3] = (trnsRgb[0] == dst[0] && trnsRgb[1] == dst[1] && trnsRgb[2] == dst[2]) ? 0 : 255;
                break;
            case 3: {
                const std::size_t bit = x * bitDepth;
                const int shift = 8 - bitDepth - static_cast<int>(bit % 8);
                const int index = (src[bit / 8] >> shift) & ((1 << bitDepth) - 1);
                std::memcpy(dst, &palette[index * 4], 4);
                break;
            }
            case 4:
                dst[0] = dst[1] = dst[2] = src[x * 2];
                dst[3] = src[x * 2 + 1];
                break;
            case 6: std::memcpy(dst, src + x * 4, 4); break;
            }
        }
    }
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
    const int channels = withAlpha ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // Each row uses the Up filter (cheap, and much smaller than none for rendered frames).
    std::vector<uint8_t> filtered((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = &filtered[y * (stride + 1)];
        dst[0] = y > 0 ? 2 : 0;
        const uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        const uint8_t* above = y > 0 ? rgba + static_cast<std::size_t>(y - 1) * width * 4 : nullptr;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const uint8_t v = row[x * 4 + c];
                dst[1 + x * channels + c] = above ? static_cast<uint8_t>(v - above[x * 4 + c]) : v;
            }
    }
    uLongf compressedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<uint8_t> compressed(compressedSize);
    compress2(compressed.data(), &compressedSize, filtered.data(), static_cast<uLong>(filtered.size()), 6);
    compressed.resize(compressedSize);

    std::vector<uint8_t> out(kSignature, kSignature + 8);
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    const uint8_t ihdr[13] = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                              uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h),
                              8, uint8_t(withAlpha ? 6 : 2), 0, 0, 0};
    PutChunk(out, "IHDR", ihdr, 13);
    PutChunk(out, "IDAT", compressed.data(), compressed.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool Save(const std::filesystem::path& file, const uint8_t* rgba, int width, int height, std::string& error,
          bool withAlpha)
{
    const std::vector<uint8_t> bytes = Encode(rgba, width, height, withAlpha);
    std::filesystem::path tmp = file;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create '" + tmp.string() + "'";
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            error = "cannot write '" + tmp.string() + "'";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        error = "cannot move the picture to '" + file.string() + "'";
        return false;
    }
    return true;
}
} // namespace Png
