#include "game/scene/FeedbackScene.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/MobileHapticManager.h"

namespace {
// --- sound recipes -----------------------------------------------------------------------
constexpr int kSampleRate = 22050;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// White noise from the sample's position, so the clips are the same on every run and the
// game's random generator is left alone.
float Noise(float t)
{
    uint32_t x = static_cast<uint32_t>(t * kSampleRate) * 747796405u + 2891336453u;
    x = ((x >> ((x >> 28u) + 4u)) ^ x) * 277803737u;
    x = (x >> 22u) ^ x;
    return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

float Attack(float t, float seconds) { return t < seconds ? t / seconds : 1.0f; }

// Two rising notes (A5, E6), bell-like.
float AnswerRightWave(float t)
{
    const bool second = t >= 0.1f;
    const float local = second ? t - 0.1f : t;
    const float f = second ? 1318.5f : 880.0f;
    const float env = Attack(local, 0.005f) * std::exp(-local * (second ? 12.0f : 20.0f));
    return 0.45f * env * (std::sin(kTwoPi * f * local) + 0.3f * std::sin(2.0f * kTwoPi * f * local));
}

// A low buzz sliding down from 220 Hz.
float AnswerWrongWave(float t)
{
    const float phase = kTwoPi * (220.0f * t - 100.0f * t * t);
    const float env = Attack(t, 0.01f) * std::pow(std::max(0.0f, 1.0f - t / 0.4f), 1.5f);
    return 0.4f * env * std::tanh(3.0f * std::sin(phase));
}

// Mains hum of the belt motor; every component has a whole number of cycles in the clip's
// one second, so the loop has no seam.
float BeltHumWave(float t)
{
    const float hum = 0.25f * std::sin(kTwoPi * 60.0f * t) + 0.15f * std::sin(kTwoPi * 120.0f * t) +
                      0.05f * std::sin(kTwoPi * 180.0f * t);
    return hum * (0.85f + 0.15f * std::sin(kTwoPi * 2.0f * t));
}

// A rubber stamp: a falling low thump and a short click of noise.
float StampWave(float t)
{
    const float thump = std::sin(kTwoPi * (95.0f * t - 100.0f * t * t)) * std::exp(-t * 25.0f);
    const float click = Noise(t) * std::exp(-t * 90.0f);
    return 0.6f * thump + 0.35f * click;
}

// Three coin strikes, each a partial and its inharmonic overtone.
float CoinsWave(float t)
{
    constexpr float strikes[] = {0.0f, 0.08f, 0.16f};
    constexpr float pitches[] = {1975.5f, 2637.0f, 2349.3f};
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float local = t - strikes[i];
        if (local < 0.0f)
            continue;
        const float env = Attack(local, 0.002f) * std::exp(-local * 14.0f);
        sum += env * (std::sin(kTwoPi * pitches[i] * local) + 0.5f * std::sin(kTwoPi * 2.76f * pitches[i] * local));
    }
    return 0.25f * sum;
}

struct SoundRecipe {
    SoundId id;
    const char* name;
    float seconds;
    float (*wave)(float);
    float volume;
    int maxSources;
    bool loop;
};

constexpr SoundRecipe kSoundRecipes[] = {
    {SceneSounds::AnswerRight, "AnswerRight", 0.32f, AnswerRightWave, 0.9f, 2, false},
    {SceneSounds::AnswerWrong, "AnswerWrong", 0.4f, AnswerWrongWave, 0.9f, 2, false},
    {SceneSounds::BeltHum, "BeltHum", 1.0f, BeltHumWave, 0.35f, 1, true},
    {SceneSounds::Stamp, "Stamp", 0.25f, StampWave, 1.0f, 2, false},
    {SceneSounds::Coins, "Coins", 0.5f, CoinsWave, 0.8f, 3, false},
};

std::vector<SoundAsset> SoundTable()
{
    std::vector<SoundAsset> table;
    for (const SoundRecipe& r : kSoundRecipes) {
        SoundAsset asset;
        asset.id = r.id;
        asset.clip = AudioClip::Synthesize(r.name, r.seconds, kSampleRate, r.wave);
        asset.volume = r.volume;
        asset.maxSources = r.maxSources;
        asset.loop = r.loop;
        table.push_back(std::move(asset));
    }
    return table;
}

// --- particle templates ------------------------------------------------------------------
// A burst of `count` particles at the start of a cycle that does not loop, no emission
// over time: the system stops once its last particle has died.
ParticleSystem& Burst(GameObject& object, float duration, float count)
{
    auto* ps = object.AddComponent<ParticleSystem>();
    ParticleMainModule& main = ps->main();
    main.duration = duration;
    main.loop = false;
    main.playOnAwake = true;
    ps->emission().rateOverTime = 0.0f;
    ps->emission().bursts = {ParticleBurst{0.0f, count, 1, 0.01f, 1.0f}};
    return *ps;
}

// One colour band of the confetti; the bands are child systems so each piece keeps a
// clear colour (a single system would blend its two colours).
void ConfettiBand(ParticleSystem& ps, const Color& a, const Color& b)
{
    ParticleMainModule& main = ps.main();
    main.startLifetime = {1.2f, 2.0f};
    main.startSpeed = {3.5f, 7.0f};
    main.startSize = {0.08f, 0.16f};
    main.startRotation = {0.0f, 360.0f};
    main.startColor = {a, b};
    main.gravityModifier = 0.7f;
    main.simulationSpace = ParticleSystemSimulationSpace::World;
    ParticleShapeModule& shape = ps.shape();
    shape.shapeType = ParticleSystemShapeType::Hemisphere;
    shape.radius = 0.25f;
    ps.colorOverLifetime().enabled = true;
    ps.colorOverLifetime().start = Color::White();
    ps.colorOverLifetime().end = Color::White().WithAlpha(0.0f);
}

void BuildConfetti(GameObject& root)
{
    ConfettiBand(Burst(root, 1.0f, 24.0f), Color::Hex(0xFFD23F), Color::Hex(0xFF9F1C));
    ConfettiBand(Burst(*root.CreateChild("Pink"), 1.0f, 20.0f), Color::Hex(0xFF5DA2), Color::Hex(0xE0115F));
    ConfettiBand(Burst(*root.CreateChild("Blue"), 1.0f, 20.0f), Color::Hex(0x3EC5FF), Color::Hex(0x2B59C3));
    ConfettiBand(Burst(*root.CreateChild("Green"), 1.0f, 16.0f), Color::Hex(0x7BE07B), Color::Hex(0x2FBF71));
}

void BuildSparkle(GameObject& root)
{
    ParticleSystem& ps = Burst(root, 0.6f, 22.0f);
    ParticleMainModule& main = ps.main();
    main.startLifetime = {0.35f, 0.8f};
    main.startSpeed = {0.4f, 1.6f};
    main.startSize = {0.05f, 0.14f};
    main.startColor = {Color::White(), Color::Hex(0xFFF3B0)};
    ps.shape().shapeType = ParticleSystemShapeType::Sphere;
    ps.shape().radius = 0.3f;
    ps.sizeOverLifetime().enabled = true;
    ps.sizeOverLifetime().start = 1.0f;
    ps.sizeOverLifetime().end = 0.0f;
    ps.renderer().sortingOrder = 10;
}

void BuildDustPuff(GameObject& root)
{
    ParticleSystem& ps = Burst(root, 0.8f, 14.0f);
    ParticleMainModule& main = ps.main();
    main.startLifetime = {0.6f, 1.0f};
    main.startSpeed = {0.3f, 1.1f};
    main.startSize = {0.3f, 0.6f};
    main.startRotation = {0.0f, 360.0f};
    main.startColor = {Color::Hex(0xD8CBB0).WithAlpha(0.7f), Color::Hex(0xB8AC94).WithAlpha(0.6f)};
    main.gravityModifier = -0.03f; // drifts up a little
    ps.shape().shapeType = ParticleSystemShapeType::Hemisphere;
    ps.shape().radius = 0.35f;
    ps.sizeOverLifetime().enabled = true;
    ps.sizeOverLifetime().start = 0.6f;
    ps.sizeOverLifetime().end = 1.5f;
    ps.colorOverLifetime().enabled = true;
    ps.colorOverLifetime().start = Color::White();
    ps.colorOverLifetime().end = Color::White().WithAlpha(0.0f);
}
} // namespace

const Template& ConfettiBurstTemplate()
{
    static const Template t("FX_ConfettiBurst", BuildConfetti);
    return t;
}

const Template& SparkleTemplate()
{
    static const Template t("FX_Sparkle", BuildSparkle);
    return t;
}

const Template& DustPuffTemplate()
{
    static const Template t("FX_DustPuff", BuildDustPuff);
    return t;
}

FeedbackScene BuildFeedbackScene(Scene& scene, GameObject* managers)
{
    Scene::BuildScope build(scene);
    FeedbackScene out;

    out.haptics = managers->CreateChild("MobileHapticManager")->AddComponent<MobileHapticManager>();
    out.haptics->m_verbose = false; // the driver's `haptics` command reports every haptic

    out.sounds = managers->CreateChild("SoundManager")->AddComponent<SoundManager>();
    out.sounds->m_soundList = SoundTable();

    out.fx = managers->CreateChild("FXManager")->AddComponent<FXManager>();
    out.fx->m_particlesList = {
        {ParticleId::EXPLOSION, &DustPuffTemplate()},
        {ParticleId::FIREWORK, &ConfettiBurstTemplate()},
    };
    return out;
}
