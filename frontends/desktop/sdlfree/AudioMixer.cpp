/*
 * Keeps the sounding voices in a list in the order they started and sums them into the output
 * buffer. Play appends a voice; Stop and the setters look it up by id and do nothing when it is
 * gone. Mix runs each unpaused voice through MixVoice, which adds its samples, advances its
 * position and reports whether it goes on.
 */
#include "frontends/desktop/sdlfree/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

AudioMixer::AudioMixer(int frequency, int channels)
{
    SetFormat(frequency, channels);
    m_voices.reserve(kMaxVoices);
}

void AudioMixer::SetFormat(int frequency, int channels)
{
    // At least 1, since MixVoice divides by the frequency.
    m_frequency = std::max(1, frequency);
    m_channels = std::max(1, channels);
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice)
{
    for (Voice& v : m_voices)
        if (v.id == voice)
            return &v;
    return nullptr;
}

VoiceId AudioMixer::Play(const VoiceRequest& request)
{
    const VoiceId id = ++m_next;
    if (!request.clip || !request.clip->hasSamples())
        return id;
    // The front is the oldest voice, as new ones go to the back.
    if (m_voices.size() >= kMaxVoices)
        m_voices.erase(m_voices.begin());
    Voice v;
    v.id = id;
    v.clip = request.clip;
    v.volume = request.volume;
    v.pitch = request.pitch;
    v.loop = request.loop;
    m_voices.push_back(std::move(v));
    return id;
}

void AudioMixer::Stop(VoiceId voice)
{
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetPaused(VoiceId voice, bool paused)
{
    if (Voice* v = Find(voice))
        v->paused = paused;
}

void AudioMixer::SetVolume(VoiceId voice, float volume)
{
    if (Voice* v = Find(voice))
        v->volume = volume;
}

void AudioMixer::SetPitch(VoiceId voice, float pitch)
{
    if (Voice* v = Find(voice))
        v->pitch = pitch;
}

bool AudioMixer::MixVoice(Voice& voice, float* out, std::size_t frames) const
{
    const std::vector<float>& samples = voice.clip->samples();
    const double count = static_cast<double>(samples.size());
    // Clip samples per output frame: a 22050 Hz clip at 44100 Hz and pitch 1 moves by 0.5. A
    // negative pitch plays forwards.
    const double step = static_cast<double>(voice.clip->frequency()) / m_frequency * std::fabs(voice.pitch);
    const float gain = std::clamp(voice.volume, 0.0f, 1.0f) * std::clamp(m_masterVolume, 0.0f, 1.0f);
    if (!(step > 0.0) || !std::isfinite(step))
        return true; // pitch 0 holds the voice where it is
    double pos = voice.position;
    for (std::size_t f = 0; f < frames; ++f) {
        // Checked before reading, so the index stays inside the clip. The remainder keeps the
        // fraction: 100.25 in a 100 sample clip becomes 0.25.
        if (pos >= count) {
            if (!voice.loop)
                return false;
            pos = std::fmod(pos, count);
        }
        const std::size_t i = static_cast<std::size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i));
        // A looping clip interpolates its last sample towards its first.
        const std::size_t j = i + 1 < samples.size() ? i + 1 : (voice.loop ? 0 : i);
        const float s = (samples[i] + (samples[j] - samples[i]) * frac) * gain;
        for (int c = 0; c < m_channels; ++c)
            out[f * m_channels + c] += s;
        pos += step;
    }
    voice.position = pos;
    return true;
}

void AudioMixer::Mix(float* out, std::size_t frames)
{
    const std::size_t total = frames * static_cast<std::size_t>(m_channels);
    std::fill(out, out + total, 0.0f);
    if (m_masterPaused)
        return;
    // Paused voices are skipped, so they keep both their place and their position.
    std::erase_if(m_voices, [&](Voice& v) { return !v.paused && !MixVoice(v, out, frames); });
    // Clamped after summing, so loud voices can still cancel out.
    for (std::size_t i = 0; i < total; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
