#include "frontends/desktop/DesktopAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include <SDL.h>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace {
void NoDevice(std::string_view why)
{
    Log::Info("audio: no sound device (" + std::string(why) + "); sounds stay silent");
}

// The device lock for a scope: the callback does not run while it is held.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : m_device(device) { SDL_LockAudioDevice(m_device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(m_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID m_device;
};
// Standard error sent to /dev/null for its lifetime (restored at the end).
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && devNull >= 0)
            dup2(devNull, STDERR_FILENO);
        if (devNull >= 0)
            close(devNull);
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};
} // namespace

std::unique_ptr<DesktopAudio> DesktopAudio::Open()
{
    // Probing the audio drivers makes the sound libraries print their own complaints (ALSA
    // lists every card it cannot find) straight to the terminal; what matters is said in
    // one line of our log below, so their standard error is muted while SDL probes.
    std::optional<QuietStderr> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        NoDevice(SDL_GetError());
        return nullptr;
    }
    // The dummy and disk drivers open devices nobody hears; silence is the honest answer.
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "dummy" || name == "disk") {
        quiet.reset();
        NoDevice("audio driver '" + name + "'");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }

    auto mixer = std::make_unique<AudioMixer>(48000, 2);
    SDL_AudioSpec want{};
    want.freq = mixer->frequency();
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(mixer->channels());
    want.samples = 1024;
    want.callback = &DesktopAudio::Callback;
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    quiet.reset();
    if (device == 0) {
        NoDevice(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused: nothing mixes yet.
    mixer->SetFormat(have.freq, have.channels);
    Log::Info("audio: " + name + ", " + std::to_string(have.freq) + " Hz, " + std::to_string(int(have.channels)) +
              " channel(s)");
    std::unique_ptr<DesktopAudio> audio(new DesktopAudio(device, std::move(mixer)));
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

DesktopAudio::DesktopAudio(std::uint32_t device, std::unique_ptr<AudioMixer> mixer)
    : m_device(device), m_mixer(std::move(mixer))
{
}

DesktopAudio::~DesktopAudio()
{
    SDL_CloseAudioDevice(m_device); // returns once the callback is done
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::Callback(void* mixer, std::uint8_t* stream, int bytes)
{
    auto* m = static_cast<AudioMixer*>(mixer);
    const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(float);
    m->Mix(reinterpret_cast<float*>(stream), samples / static_cast<std::size_t>(m->channels()));
}

VoiceId DesktopAudio::Play(const VoiceRequest& request)
{
    if (request.clip)
        request.clip->samples(); // a synthesized clip is made here, not on the audio thread
    DeviceLock lock(m_device);
    return m_mixer->Play(request);
}

void DesktopAudio::Stop(VoiceId voice)
{
    DeviceLock lock(m_device);
    m_mixer->Stop(voice);
}

void DesktopAudio::SetPaused(VoiceId voice, bool paused)
{
    DeviceLock lock(m_device);
    m_mixer->SetPaused(voice, paused);
}

void DesktopAudio::SetVolume(VoiceId voice, float volume)
{
    DeviceLock lock(m_device);
    m_mixer->SetVolume(voice, volume);
}

void DesktopAudio::SetPitch(VoiceId voice, float pitch)
{
    DeviceLock lock(m_device);
    m_mixer->SetPitch(voice, pitch);
}

void DesktopAudio::SetMasterVolume(float volume)
{
    DeviceLock lock(m_device);
    m_mixer->SetMasterVolume(volume);
}

void DesktopAudio::SetMasterPaused(bool paused)
{
    DeviceLock lock(m_device);
    m_mixer->SetMasterPaused(paused);
}
