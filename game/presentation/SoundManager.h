#pragma once
// A table of sound effects, each with a pool of audio sources so that up to `maxSources`
// copies of it can sound at once.
//
// At creation each SoundAsset gets a child object named after its identifier's number,
// holding `maxSources` audio sources (the asset's clip, volume and loop flag, not playing on
// start). PlaySound takes the first of them that is not playing; when all play, the sound
// is dropped. The table is a scene value: set m_soundList before the creation hooks run.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonMB.h"

// Sound effects are numbered by the scene's table; the game names none of them.
enum class SoundId : int32_t {};

struct SoundAsset {
    SoundId id{};
    AudioClipPtr clip;
    float volume = 1.0f;
    int maxSources = 1; // how many copies of the effect can sound at once
    bool loop = false;
};

class SoundManager : public SingletonMB<SoundManager> {
public:
    std::vector<SoundAsset> m_soundList;
    // Per effect, the child object that holds its audio sources; built at creation.
    std::map<SoundId, Ref<GameObject>> m_audioSources;

    // Builds the sources. An identifier listed twice keeps its first asset (the second is
    // skipped with a warning); an asset without a clip or with fewer than one source is
    // reported and still gets one source.
    void Awake() override;

    void PlaySound(SoundId id) { PlaySound(id, 1.0f); }
    // Plays at the asset's volume × `volume`. An identifier without an asset logs the warning
    // "SoundAsset <id> not registered".
    void PlaySound(SoundId id, float volume);
    // Stops every playing source of the effect.
    void StopSound(SoundId id);

private:
    const SoundAsset* FindAsset(SoundId id) const;
};
