#pragma once
// The engine's audio back end on an SDL audio device: one device, float samples, the
// device's own rate and channel count, voices mixed by AudioMixer in SDL's audio thread.
// Every call from the game and the callback take one lock, so the callback never sees a
// voice half-changed.
//
//   auto audio = DesktopAudio::Open(); DesktopAudio* opening = audio.get();
//   Audio::SetBackend(std::move(audio));
//   ... each frame, until it is settled:
//   if (opening->Settled()) { Log::Info(opening->Report()); if (opening->NoDevice()) Audio::SetBackend(nullptr); }
//
// Finding and opening a device takes a while (probing the sound libraries, up to a tenth of
// a second when there is none), so Open answers at once and the device opens on a thread
// of its own while the window and the game start; voices played meanwhile are mixed from
// their start once it is open. When there is no sound device to open (under Xvfb on a
// machine without a sound card, or with SDL's dummy or disk driver) one info line says why
// (Report) and NoDevice turns true: the caller then puts back the silent headless back end. Close
// the back end before SDL_Quit (Audio::SetBackend(nullptr)); SDL_Init must have run before
// Open, and no other SDL subsystem may start or stop until Settled.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "frontends/desktop/sdlfree/AudioMixer.h"

class DesktopAudio : public AudioBackend {
public:
    static std::unique_ptr<DesktopAudio> Open();
    ~DesktopAudio() override;
    // The opening thread has finished, with a device or without.
    bool Settled() const { return m_state.load() != State::Opening; }
    bool NoDevice() const { return m_state.load() == State::NoDevice; }
    // Once settled: the device opened, or why there is none, in one line for the log (the
    // opening thread does not log itself).
    const std::string& Report() const { return m_report; }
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
    enum class State { Opening, Open, NoDevice };

    DesktopAudio();
    // The opening thread's work.
    void OpenDevice();
    // SDL's audio thread; `self` is this back end.
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::mutex m_lock; // guards the mixer
    AudioMixer m_mixer;
    std::uint32_t m_device = 0; // SDL_AudioDeviceID, set by the opening thread
    std::string m_report;       // set by the opening thread before m_state
    std::atomic<State> m_state{State::Opening};
    std::thread m_opening;
};
