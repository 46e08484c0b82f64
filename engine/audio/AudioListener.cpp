/*
 * Holds one volume and one pause flag for the whole program and forwards each change to the audio
 * back end at once, after clamping the volume.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace {
float g_volume = 1.0f;
bool g_paused = false;
} // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume)
{
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    Audio::Backend().SetMasterVolume(g_volume);
}

bool AudioListener::pause() { return g_paused; }

void AudioListener::SetPause(bool paused)
{
    g_paused = paused;
    Audio::Backend().SetMasterPaused(paused);
}
