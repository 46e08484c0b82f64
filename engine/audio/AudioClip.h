#pragma once
// A sound: a name, a length and, optionally, its samples (mono floats in [-1, 1] at
// `frequency` per second) for a back end that makes it audible. Clips are shared,
// immutable assets handed around as `AudioClipPtr`.
//
// Sources of clips: a WAV resource under content/resources/ (PCM 8/16/24/32-bit or 32-bit
// float, any channel count, mixed down to mono), samples made in code, or a silent clip
// that only has a length (enough for headless play and for tests).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    AudioClip(std::string name, float length, int frequency, std::vector<float> samples);

    // A clip of `lengthSeconds` without samples.
    static AudioClipPtr Create(std::string name, float lengthSeconds);
    static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int frequency);
    // Samples of `wave(t)` (t in seconds, the result clamped to [-1, 1]), made on first use
    // of samples(): a run that never plays the clip never pays for it.
    static AudioClipPtr Synthesize(std::string name, float seconds, int frequency,
                                   const std::function<float(float)>& wave);
    // The WAV resource at `resourcePath` ("Sounds/Beep" -> content/resources/Sounds/Beep.wav):
    // none when there is no such resource; none and an error line naming the file and the
    // fault when it is not a WAV file we can read.
    static AudioClipPtr Load(std::string_view resourcePath);
    // Parses the bytes of a WAV file; on failure answers null and says why in `error`.
    static AudioClipPtr ParseWav(std::string name, std::string_view bytes, std::string& error);

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    int frequency() const { return m_frequency; }
    bool hasSamples() const { return m_sampleCount > 0; }
    // Safe to call from any thread; a synthesized clip makes its samples on the first call.
    const std::vector<float>& samples() const;

private:
    std::string m_name;
    float m_length;
    int m_frequency;
    std::size_t m_sampleCount;
    std::function<float(float)> m_wave; // for a synthesized clip, until its samples are made
    mutable std::once_flag m_made;
    mutable std::vector<float> m_samples;
};
