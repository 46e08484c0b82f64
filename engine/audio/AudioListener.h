#pragma once
// The listener: the global volume and pause of every sound. A component so that the scene
// can carry one on its camera, as the engine family does; the settings are global and
// work without one.
#include "engine/scene/Component.h"

class AudioListener : public Component {
public:
    // In [0, 1]; multiplies every voice in the back end.
    static float volume();
    static void SetVolume(float volume);
    // While paused, no audio source advances and the back end holds every voice.
    static bool pause();
    static void SetPause(bool paused);
};
