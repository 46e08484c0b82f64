#pragma once
// The engine's audio back end on an SDL audio device: one device, float samples, the
// device's own rate and channel count, voices mixed by AudioMixer in SDL's audio thread.
// Every call from the game takes the device lock, so the callback never sees a voice
// half-changed.
//
//   if (auto audio = DesktopAudio::Open()) Audio::SetBackend(std::move(audio));
//
// Open answers null (and logs one info line) when there is no sound device to open, e.g.
// under Xvfb on a machine without a sound card, or with SDL's dummy or disk driver; the
// game then keeps the silent headless back end. Close the back end before SDL_Quit
// (Audio::SetBackend(nullptr)).
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "frontends/desktop/sdlfree/AudioMixer.h"

class DesktopAudio : public AudioBackend {
public:
    static std::unique_ptr<DesktopAudio> Open();
    ~DesktopAudio() override;
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override;
    void SetMasterPaused(bool paused) override;

private:
    DesktopAudio(std::uint32_t device, std::unique_ptr<AudioMixer> mixer);
    // SDL's audio thread; `mixer` is the AudioMixer given at open.
    static void Callback(void* mixer, std::uint8_t* stream, int bytes);

    std::uint32_t m_device; // SDL_AudioDeviceID
    // On the heap: the device holds its address from before this object exists.
    std::unique_ptr<AudioMixer> m_mixer;
};
