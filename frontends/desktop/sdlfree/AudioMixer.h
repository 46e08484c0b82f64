#pragma once
// The voices the desktop plays and their mix into an interleaved float buffer: each voice
// reads its clip's mono samples at clip frequency × |pitch| (linear interpolation), scaled
// by its volume and the master volume, wraps when it loops and drops out at its clip's end
// when it does not. No SDL here: DesktopAudio runs Mix from the device's callback and
// guards every call with one lock; the mixer itself is not thread-safe.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioBackend.h"

class AudioMixer {
public:
    // At most this many voices sound at once; a new voice past it replaces the oldest.
    static constexpr std::size_t kMaxVoices = 64;

    AudioMixer(int frequency, int channels);
    // The output format, changed only while nothing mixes (the device is paused).
    void SetFormat(int frequency, int channels);

    // Clips without samples get an id and stay silent (their source still times them).
    VoiceId Play(const VoiceRequest& request);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetMasterVolume(float volume) { m_masterVolume = volume; }
    void SetMasterPaused(bool paused) { m_masterPaused = paused; }

    // Writes `frames` frames of `channels()` interleaved samples, clamped to [-1, 1].
    void Mix(float* out, std::size_t frames);

    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    // Voices that still sound (not ended, not stopped; paused ones count).
    std::size_t voiceCount() const { return m_voices.size(); }

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        double position = 0.0; // in clip samples
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    Voice* Find(VoiceId voice);
    // Adds the voice into `out`; false when it reached its end.
    bool MixVoice(Voice& voice, float* out, std::size_t frames) const;

    int m_frequency;
    int m_channels;
    std::vector<Voice> m_voices;
    VoiceId m_next = 0;
    float m_masterVolume = 1.0f;
    bool m_masterPaused = false;
};
