#pragma once
// Where sounds go. Audio sources model playback themselves (on game time) and tell the
// back end when a voice starts, stops, pauses or changes; the desktop front end implements
// this with SDL, and the default headless back end is silent and records every call, for
// tests and for the driver.
//
// The back end is global: set it once at start (Audio::SetBackend); voices started on a
// previous back end are forgotten.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

using VoiceId = unsigned; // 0: no voice

struct VoiceRequest {
    AudioClipPtr clip;
    float volume = 1.0f; // the source's volume × one-shot scale, 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    std::string source; // name of the source's game object, for logs
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    // Stopping a voice that already ended is harmless.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // The listener's global volume and pause (AudioListener).
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetMasterPaused(bool paused) = 0;
};

// Silent; keeps a journal of what was asked.
class HeadlessAudioBackend : public AudioBackend {
public:
    enum class Kind { Play, Stop, Pause, Resume, Volume, Pitch };
    struct Entry {
        Kind kind;
        VoiceId voice;
        std::string clip;   // clip name (Play)
        std::string source; // source object name (Play)
        float value = 0.0f; // volume (Play, Volume) or pitch (Pitch)
        bool loop = false;  // Play
        float time = 0.0f;  // game time of the call
    };

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override { m_masterVolume = volume; }
    void SetMasterPaused(bool paused) override { m_masterPaused = paused; }

    // The most recent calls (the oldest are dropped past a few thousand).
    const std::vector<Entry>& journal() const { return m_journal; }
    // The Play entries only, in order.
    std::vector<Entry> Plays() const;
    // Voices started and not stopped.
    const std::vector<VoiceId>& activeVoices() const { return m_active; }
    float masterVolume() const { return m_masterVolume; }
    bool masterPaused() const { return m_masterPaused; }
    void ClearJournal() { m_journal.clear(); }

private:
    void Record(Kind kind, VoiceId voice, float value = 0.0f);
    void Append(Entry entry);

    std::vector<Entry> m_journal;
    std::vector<VoiceId> m_active;
    VoiceId m_next = 0;
    float m_masterVolume = 1.0f;
    bool m_masterPaused = false;
};

namespace Audio {
AudioBackend& Backend();
// Null puts back a fresh headless back end. The listener's volume and pause carry over.
void SetBackend(std::unique_ptr<AudioBackend> backend);
// The current back end when it is the headless one, else null.
HeadlessAudioBackend* Headless();
} // namespace Audio
