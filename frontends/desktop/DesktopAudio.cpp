#include "frontends/desktop/DesktopAudio.h"

#include <dlfcn.h>

#include <SDL.h>
#include <string>
#include <string_view>

namespace {
std::string NoDeviceLine(std::string_view why)
{
    return "audio: no sound device (" + std::string(why) + "); sounds stay silent";
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Probing makes ALSA print its own complaints (it lists every card it cannot find) straight
// to the terminal; what matters is said in one line of our log. ALSA's error handler is
// replaced by one that says nothing (process-wide, and only ALSA's: the game's own lines,
// written meanwhile by the main thread, still reach standard error).
void SilenceAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // Kept loaded: the handler must stay in place for as long as SDL uses the library.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaMessage);
}
} // namespace

std::unique_ptr<DesktopAudio> DesktopAudio::Open()
{
    std::unique_ptr<DesktopAudio> audio(new DesktopAudio());
    audio->m_opening = std::thread([self = audio.get()] { self->OpenDevice(); });
    return audio;
}

DesktopAudio::DesktopAudio() : m_mixer(48000, 2) {}

void DesktopAudio::OpenDevice()
{
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_report = NoDeviceLine(SDL_GetError());
        m_state = State::NoDevice;
        return;
    }
    // The dummy and disk drivers open devices nobody hears; silence is the honest answer.
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string name = driver ? driver : "";
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec have{};
    if (name.empty() || name == "dummy" || name == "disk") {
        m_report = NoDeviceLine("audio driver '" + name + "'");
    } else {
        SDL_AudioSpec want{};
        want.freq = m_mixer.frequency();
        want.format = AUDIO_F32SYS;
        want.channels = static_cast<Uint8>(m_mixer.channels());
        want.samples = 1024;
        want.callback = &DesktopAudio::Callback;
        want.userdata = this;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device == 0)
            m_report = NoDeviceLine(SDL_GetError());
    }
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_state = State::NoDevice;
        return;
    }
    // The device opens paused: nothing mixes yet.
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_mixer.SetFormat(have.freq, have.channels);
    }
    m_report = "audio: " + name + ", " + std::to_string(have.freq) + " Hz, " + std::to_string(int(have.channels)) +
               " channel(s)";
    m_device = device;
    m_state = State::Open;
    SDL_PauseAudioDevice(device, 0);
}

DesktopAudio::~DesktopAudio()
{
    if (m_opening.joinable())
        m_opening.join();
    if (m_state == State::Open) {
        SDL_CloseAudioDevice(m_device); // returns once the callback is done
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void DesktopAudio::Callback(void* self, std::uint8_t* stream, int bytes)
{
    auto* audio = static_cast<DesktopAudio*>(self);
    const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(float);
    std::lock_guard<std::mutex> lock(audio->m_lock);
    audio->m_mixer.Mix(reinterpret_cast<float*>(stream), samples / static_cast<std::size_t>(audio->m_mixer.channels()));
}

VoiceId DesktopAudio::Play(const VoiceRequest& request)
{
    if (request.clip)
        request.clip->samples(); // a synthesized clip is made here, not on the audio thread
    std::lock_guard<std::mutex> lock(m_lock);
    return m_mixer.Play(request);
}

void DesktopAudio::Stop(VoiceId voice)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_mixer.Stop(voice);
}

void DesktopAudio::SetPaused(VoiceId voice, bool paused)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_mixer.SetPaused(voice, paused);
}

void DesktopAudio::SetVolume(VoiceId voice, float volume)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_mixer.SetVolume(voice, volume);
}

void DesktopAudio::SetPitch(VoiceId voice, float pitch)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_mixer.SetPitch(voice, pitch);
}

void DesktopAudio::SetMasterVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_mixer.SetMasterVolume(volume);
}

void DesktopAudio::SetMasterPaused(bool paused)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_mixer.SetMasterPaused(paused);
}
