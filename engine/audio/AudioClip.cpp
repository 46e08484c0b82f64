/*
 * Turns WAV bytes, ready-made samples or a wave function into shared, read-only clips. Load reads
 * a resource and hands its bytes to ParseWav, which walks the chunks, checks the format, mixes
 * each frame down to one float and finishes through FromSamples. Synthesize only stores the wave;
 * the first call of samples() runs it behind a once-flag, so threads that arrive together wait for
 * one finished vector. Failure is a null pointer: ParseWav puts the reason in its error string,
 * while Load logs it, except for a resource that isn't found.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"

namespace {
// Reads four bytes, lowest first, whatever the byte order of the host: 44 AC 00 00 gives 0xAC44,
// or 44100. There is no bounds check, so the caller must know that at + 3 lies inside the view.
uint32_t U32(std::string_view b, std::size_t at)
{
    // Going through unsigned char matters: a plain char of 0x80 or more may be negative, and its
    // sign bits would fill the upper bytes of the result.
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, std::size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// One sample of `bits` bits at `at`, as a float in [-1, 1].
float Decode(std::string_view b, std::size_t at, int bits, bool isFloat)
{
    if (isFloat) {
        const uint32_t raw = U32(b, at);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        // The finite test must come first, because clamp lets a NaN through; one bad sample would
        // otherwise spoil the sum of its whole frame.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255 becomes
    // about 0.992.
    case 8: return (static_cast<float>(static_cast<unsigned char>(b[at])) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<int16_t>(U16(b, at))) / 32768.0f;
    case 24: {
        uint32_t raw = static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
                       static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
                       static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16;
        // Bit 23 is the sign of a 24-bit sample. FF FF FF reads as 0x00FFFFFF, and filling the top
        // byte makes it -1 instead of 16777215.
        if (raw & 0x800000u)
            raw |= 0xFF000000u; // sign-extend
        return static_cast<float>(static_cast<int32_t>(raw)) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(U32(b, at))) / 2147483648.0f;
    }
}
} // namespace

// The count is taken from `samples` before the vector is moved away. This relies on m_sampleCount
// being declared ahead of m_samples, since members are initialised in declaration order.
AudioClip::AudioClip(std::string name, float length, int frequency, std::vector<float> samples)
    : m_name(std::move(name)), m_length(std::max(0.0f, length)), m_frequency(frequency), m_sampleCount(samples.size()),
      m_samples(std::move(samples))
{}

const std::vector<float>& AudioClip::samples() const
{
    // Clips built from samples have no wave and leave here with their vector untouched. If the
    // wave throws, the flag stays unset and the next call tries again.
    std::call_once(m_made, [this] {
        if (!m_wave)
            return;
        m_samples.resize(m_sampleCount);
        for (std::size_t i = 0; i < m_sampleCount; ++i) {
            const float v = m_wave(static_cast<float>(i) / static_cast<float>(m_frequency));
            m_samples[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
    });
    return m_samples;
}

// The clip has a rate of 0 and no samples, so hasSamples() is false; a negative length is raised
// to 0 by the constructor.
AudioClipPtr AudioClip::Create(std::string name, float lengthSeconds)
{
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, 0, std::vector<float>{});
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency)
{
    if (frequency <= 0) {
        Log::Error("[Audio] clip \"" + name + "\": the sample rate must be positive");
        return nullptr;
    }
    const float length = static_cast<float>(samples.size()) / static_cast<float>(frequency);
    return std::make_shared<AudioClip>(std::move(name), length, frequency, std::move(samples));
}

AudioClipPtr AudioClip::Synthesize(std::string name, float seconds, int frequency,
                                   const std::function<float(float)>& wave)
{
    // Written as a negated comparison so that a NaN length is refused along with negative ones.
    if (frequency <= 0 || !(seconds >= 0.0f) || !wave) {
        Log::Error("[Audio] clip \"" + name + "\": cannot synthesize (needs a positive rate, a length and a wave)");
        return nullptr;
    }
    // The length is recomputed from the rounded count so that it agrees with the samples: 0.33 s
    // at 10 per second gives 3 samples and a length of 0.3 s.
    const auto count = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(frequency)));
    auto clip = std::make_shared<AudioClip>(std::move(name), static_cast<float>(count) / static_cast<float>(frequency),
                                            frequency, std::vector<float>{});
    // Setting the count now makes hasSamples() true before any sample exists, and tells samples()
    // how many to make.
    clip->m_sampleCount = count;
    clip->m_wave = wave;
    return clip;
}

AudioClipPtr AudioClip::ParseWav(std::string name, std::string_view b, std::string& error)
{
    error.clear();
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    bool haveFormat = false;
    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    std::string_view data;
    bool haveData = false;
    // Each pass needs a full 8-byte chunk header, so fewer than 8 leftover bytes at the end are
    // ignored. Unknown chunks are skipped, and fmt and data may come in either order because
    // decoding waits until the loop is done.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = U32(b, at + 4);
        // The loop condition keeps this subtraction from going below zero, and comparing with the
        // remaining bytes avoids a sum that could overflow on a huge size.
        if (size > b.size() - at - 8) {
            error = "chunk \"" + std::string(id) + "\" runs past the end of the file";
            return nullptr;
        }
        const std::string_view body = b.substr(at + 8, size);
        if (id == "fmt ") {
            if (size < 16) {
                error = "the fmt chunk is too short";
                return nullptr;
            }
            format = U16(body, 0);
            channels = U16(body, 2);
            rate = U32(body, 4);
            blockAlign = U16(body, 12);
            bits = U16(body, 14);
            if (format == 0xFFFE) { // extensible: the real format opens the sub-format GUID
                if (size < 26) {
                    error = "the extensible fmt chunk is too short";
                    return nullptr;
                }
                format = U16(body, 24);
            }
            haveFormat = true;
        } else if (id == "data") {
            data = body;
            haveData = true;
        }
        // Chunks are padded to an even size that the size field leaves out: a 5-byte chunk at 12
        // puts the next one at 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size & 1u);
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return nullptr;
    }
    if (!haveData) {
        error = "no data chunk";
        return nullptr;
    }
    const bool isFloat = format == 3;
    if (format != 1 && !isFloat) {
        error = "unsupported sample format " + std::to_string(format) + " (expected PCM or 32-bit float)";
        return nullptr;
    }
    if ((isFloat && bits != 32) || (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return nullptr;
    }
    // The upper limit on the rate also guarantees that the cast to int at the end keeps its value.
    if (channels <= 0 || rate == 0 || rate > 1000000) {
        error = "bad channel count or sample rate";
        return nullptr;
    }
    // Besides catching inconsistent headers, this makes blockAlign at least 1, so the division
    // below can't be by zero. Stereo 16-bit must give 2 * 2 = 4.
    if (blockAlign != channels * (bits / 8)) {
        error = "the block size does not match the channels and the sample size";
        return nullptr;
    }
    // Only whole frames count: 10 data bytes in blocks of 4 give 2 frames and the last 2 bytes are
    // dropped. An empty data chunk yields a clip of length 0.
    const std::size_t frames = data.size() / static_cast<std::size_t>(blockAlign);
    std::vector<float> samples(frames);
    const int bytes = bits / 8;
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += Decode(data, f * static_cast<std::size_t>(blockAlign) + static_cast<std::size_t>(c * bytes), bits,
                          isFloat);
        // Averaging rather than adding keeps the mix in [-1, 1]: channels of 1.0 and -0.5 give
        // 0.25.
        samples[f] = sum / static_cast<float>(channels);
    }
    return FromSamples(std::move(name), std::move(samples), static_cast<int>(rate));
}

AudioClipPtr AudioClip::Load(std::string_view resourcePath)
{
    const auto file = Resources::Locate(resourcePath, {".wav"});
    if (!file)
        return nullptr;
    std::string bytes;
    try {
        bytes = Resources::ReadLocatedFile(*file);
    } catch (const ContentError& e) {
        Log::Error(std::string("[Audio] ") + e.what());
        return nullptr;
    }
    const std::string_view path(resourcePath);
    // The clip is named after the last path segment, so "Sounds/Beep" becomes "Beep"; a path
    // without a slash is used whole.
    const std::string name(
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    std::string error;
    AudioClipPtr clip = ParseWav(name, bytes, error);
    if (!clip)
        Log::Error("[Audio] " + file->string() + ": " + error);
    return clip;
}
