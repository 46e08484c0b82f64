/*
 * Drives back-end voices from a clock of its own. Play fills the main voice and PlayOneShot
 * appends to a list; Update advances their positions and stops those that reach the end of their
 * clip, without asking the back end whether they finished. A voice id of 0 means "not playing"
 * throughout, and StopVoice restores that state. One pause flag covers the main voice and the
 * one-shots, so methods that change it must treat both alike.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

AudioSource::~AudioSource()
{
    // A source destroyed without being disabled (scene teardown) must not leave voices.
    if (m_main.id)
        Audio::Backend().Stop(m_main.id);
    for (const Voice& v : m_oneShots)
        Audio::Backend().Stop(v.id);
}

void AudioSource::SetClip(AudioClipPtr clip)
{
    // Setting the same clip again is not a change and lets it play on.
    if (clip == m_clip)
        return;
    StopVoice(m_main);
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    // Stored before the voices are updated, because Loudness reads m_volume. With a volume of 0.5,
    // a one-shot of scale 0.4 goes out at 0.2.
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_main.id)
        Audio::Backend().SetVolume(m_main.id, Loudness(1.0f));
    for (const Voice& v : m_oneShots)
        Audio::Backend().SetVolume(v.id, Loudness(v.volumeScale));
}

void AudioSource::SetPitch(float pitch)
{
    m_pitch = std::clamp(pitch, -3.0f, 3.0f);
    if (m_main.id)
        Audio::Backend().SetPitch(m_main.id, m_pitch);
    for (const Voice& v : m_oneShots)
        Audio::Backend().SetPitch(v.id, m_pitch);
}

void AudioSource::SetMute(bool mute)
{
    if (mute == m_mute)
        return;
    // SetVolume is called with the unchanged volume only to resend the loudness, which is 0 while
    // muted. Positions keep advancing, so unmuting picks the sound up further on.
    m_mute = mute;
    SetVolume(m_volume);
}

bool AudioSource::CanPlay(const AudioClipPtr& clip, const char* what)
{
    const std::string who = "[AudioSource] " + (gameObject() ? gameObject()->name() : std::string("?")) + ": ";
    if (!isActiveAndEnabled()) {
        Log::Warning(who + "cannot " + what + " while the source is disabled");
        return false;
    }
    if (!clip) {
        Log::Warning(who + what + " without a clip");
        return false;
    }
    return true;
}

VoiceId AudioSource::StartVoice(const AudioClipPtr& clip, float volumeScale, bool loop)
{
    VoiceRequest request;
    request.clip = clip;
    request.volume = Loudness(volumeScale);
    request.pitch = m_pitch;
    request.loop = loop;
    request.source = gameObject() ? gameObject()->name() : std::string();
    return Audio::Backend().Play(request);
}

// Resetting the whole struct also releases the clip and returns time() to 0. A voice that is
// already idle makes no back-end call.
void AudioSource::StopVoice(Voice& voice)
{
    if (voice.id)
        Audio::Backend().Stop(voice.id);
    voice = Voice{};
}

void AudioSource::Play()
{
    if (!CanPlay(m_clip, "play"))
        return;
    // The old voice must stop before its id is overwritten, or nothing could stop it later.
    // One-shots are left to sound on.
    StopVoice(m_main);
    if (m_paused) {
        // Playing again ends the pause for everything the source holds.
        for (const Voice& v : m_oneShots)
            Audio::Backend().SetPaused(v.id, false);
        m_paused = false;
    }
    m_main.clip = m_clip;
    m_main.id = StartVoice(m_clip, 1.0f, m_loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale)
{
    if (!CanPlay(clip, "play a one-shot"))
        return;
    Voice v;
    v.clip = clip;
    // A negative scale counts as 0, but there is no upper limit, so a one-shot can be louder than
    // the source's volume.
    v.volumeScale = std::max(0.0f, volumeScale);
    v.id = StartVoice(clip, v.volumeScale, false);
    // A one-shot started during a pause is held at once and begins with UnPause or the next Play.
    if (m_paused)
        Audio::Backend().SetPaused(v.id, true);
    m_oneShots.push_back(std::move(v));
}

void AudioSource::Stop()
{
    StopVoice(m_main);
    for (Voice& v : m_oneShots)
        StopVoice(v);
    m_oneShots.clear();
    // Without this, one-shots played after a Stop would start on hold.
    m_paused = false;
}

void AudioSource::Pause()
{
    // Pausing an idle source is ignored, so it can't hold back sounds started later.
    if (m_paused || (!m_main.id && m_oneShots.empty()))
        return;
    m_paused = true;
    if (m_main.id)
        Audio::Backend().SetPaused(m_main.id, true);
    for (const Voice& v : m_oneShots)
        Audio::Backend().SetPaused(v.id, true);
}

void AudioSource::UnPause()
{
    if (!m_paused)
        return;
    m_paused = false;
    if (m_main.id)
        Audio::Backend().SetPaused(m_main.id, false);
    for (const Voice& v : m_oneShots)
        Audio::Backend().SetPaused(v.id, false);
}

// Looks only at this source's own pause: while the listener is paused it still answers true,
// although positions stand still.
bool AudioSource::isPlaying() const { return !m_paused && (m_main.id != 0 || !m_oneShots.empty()); }

void AudioSource::Update()
{
    if (m_paused || AudioListener::pause() || (!m_main.id && m_oneShots.empty()))
        return;
    // Only the size of the pitch counts for the clock: at -2 a frame of 0.016 s advances 0.032 s.
    // At 0 nothing moves, so no voice ends by itself.
    const float step = Time::deltaTime() * std::fabs(m_pitch);
    if (m_main.id) {
        const float length = m_main.clip->length();
        m_main.position += step;
        if (m_main.position >= length) {
            // Wrapping keeps the overshoot: 2.05 s into a 2 s clip becomes 0.05. A clip of length
            // 0 is stopped even when looping, since fmod by 0 gives NaN.
            if (m_loop && length > 0.0f)
                m_main.position = std::fmod(m_main.position, length);
            else
                StopVoice(m_main);
        }
    }
    for (Voice& v : m_oneShots) {
        v.position += step;
        if (v.position >= v.clip->length())
            StopVoice(v);
    }
    // Finished one-shots were only reset to id 0 above; removing them after the loop keeps its
    // iteration valid.
    std::erase_if(m_oneShots, [](const Voice& v) { return v.id == 0; });
}

void AudioSource::OnEnable()
{
    // Testing the clip here spares a source without one the warning that Play would log.
    if (m_playOnAwake && m_clip)
        Play();
}

void AudioSource::OnDisable() { Stop(); }
