#include "game/scene/SettingsScene.h"

#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/meta/SettingsManager.h"

namespace {
constexpr int kSampleRate = 22050;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kBeat = 0.5f;        // 120 beats a minute
constexpr float kLoopSeconds = 8.0f; // four bars of four beats

float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A plucked note of `f` Hz, `local` seconds after its start.
float Pluck(float f, float local, float decay)
{
    if (local < 0.0f)
        return 0.0f;
    const float env = std::min(1.0f, local / 0.01f) * std::exp(-local * decay);
    return env * (std::sin(kTwoPi * f * local) + 0.25f * std::sin(2.0f * kTwoPi * f * local));
}

// C, A minor, F, G: one bar each; an eighth-note arpeggio over a bass on the beats. Every
// note dies out well within its bar's time, so the loop joins without a click.
float MusicWave(float t)
{
    static constexpr int kChords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    static constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    const int bar = static_cast<int>(t / (4 * kBeat)) % 4;
    const float inBar = std::fmod(t, 4 * kBeat);
    const int eighth = static_cast<int>(inBar / (kBeat * 0.5f));
    const float local = inBar - static_cast<float>(eighth) * kBeat * 0.5f;
    const float lead = Pluck(Midi(kChords[bar][kPattern[eighth]] + 12), local, 9.0f);
    const int beat = static_cast<int>(inBar / kBeat);
    const float bass = Pluck(Midi(kChords[bar][0] - 12), inBar - static_cast<float>(beat) * kBeat, 5.0f);
    return 0.22f * lead + 0.3f * bass;
}
} // namespace

SettingsManager* BuildSettingsManager(GameObject* managers)
{
    GameObject* object = managers->CreateChild("SettingsManager");
    SettingsManager* settings = object->AddComponent<SettingsManager>();
    GameObject* musicObject = object->CreateChild("Music");
    AudioSource* music = musicObject->AddComponent<AudioSource>();
    music->SetClip(AudioClip::Synthesize("MenuMusic", kLoopSeconds, kSampleRate, MusicWave));
    music->SetLoop(true);
    music->SetPlayOnAwake(false);
    music->SetVolume(SettingsManager::kMusicVolume);
    settings->m_music = music;
    return settings;
}
