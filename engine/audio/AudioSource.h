#pragma once
// A component that plays clips through the audio back end.
//
// Playback is modelled here, on game time: each frame the position of the clip and of every
// one-shot advances by deltaTime × |pitch|; a clip that does not loop ends after its length
// (its voice is then stopped in the back end), so isPlaying reads false from then on. A
// looping clip plays until Stop. isPlaying covers the one-shots too and is false while
// paused. Disabling the source (or its object) stops it; enabling it plays its clip when
// playOnAwake is set. Playing a disabled source, or without a clip, logs a warning and
// does nothing.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return m_clip; }
    // Changing the clip stops the one that plays.
    void SetClip(AudioClipPtr clip);
    float volume() const { return m_volume; }
    void SetVolume(float volume); // clamped to [0, 1]
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch); // clamped to [-3, 3]
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; } // for the back end, from the next Play
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    // Plays the clip from its start (restarting it when it plays).
    void Play();
    // Plays `clip` once over whatever plays, at volume × `volumeScale`.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    // Seconds into the clip.
    float time() const { return m_main.position; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        float position = 0.0f;
        float volumeScale = 1.0f;
    };

    bool CanPlay(const AudioClipPtr& clip, const char* what);
    VoiceId StartVoice(const AudioClipPtr& clip, float volumeScale, bool loop);
    float Loudness(float volumeScale) const { return m_mute ? 0.0f : m_volume * volumeScale; }
    void StopVoice(Voice& voice);

    AudioClipPtr m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    bool m_paused = false;
    Voice m_main; // id 0 when the clip is not playing
    std::vector<Voice> m_oneShots;
};
