#pragma once
// A particle system component, simulated on game time, with its particles kept as plain
// data for the desktop renderer (headless simulates them and draws nothing).
//
// Sections: value ranges, the modules (main, emission, shape, colour and size over
// lifetime, renderer), the particle, the component.
//
// Life of a system: Play starts (or resumes) it, and starts a new cycle of a non-looping
// system whose cycle is over even while its particles live on; while playing it emits at its rate and
// fires its bursts, looping over `duration` or stopping emission at its end. A non-looping
// system stops by itself once its duration is over and its last particle has died. Stop
// ends emission at once (isPlaying turns false) and, with StopEmittingAndClear, removes the
// particles too. When a played system is stopped and has no particle left, its stop action
// runs: Destroy destroys its game object (end of frame), Disable deactivates it, Callback
// raises OnSystemStopped. Emit(n) adds particles at once, whether playing or not.
// playOnAwake plays it each time it becomes enabled; disabling it stops and clears it
// without running the stop action. Randomness comes from the game's one generator.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

// --- value ranges --------------------------------------------------------------------------
// A constant (min == max) or a value drawn uniformly in [min, max].
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float constant) : min(constant), max(constant) {}
    ParticleRange(float a, float b) : min(a), max(b) {}
    float Sample() const;
};

// A constant colour (a == b) or a colour drawn between the two.
struct ParticleColorRange {
    Color a = Color::White();
    Color b = Color::White();
    ParticleColorRange() = default;
    ParticleColorRange(const Color& constant) : a(constant), b(constant) {}
    ParticleColorRange(const Color& x, const Color& y) : a(x), b(y) {}
    Color Sample() const;
};

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemShapeType { Point, Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleSystemRenderMode { Billboard, StretchedBillboard, HorizontalBillboard };

// --- modules -------------------------------------------------------------------------------
struct ParticleMainModule {
    float duration = 5.0f; // seconds of one emission cycle
    bool loop = true;
    float startDelay = 0.0f; // seconds after Play before emission starts
    ParticleRange startLifetime = 5.0f;
    ParticleRange startSpeed = 5.0f;
    ParticleRange startSize = 1.0f;
    ParticleRange startRotation = 0.0f; // degrees
    ParticleColorRange startColor;
    float gravityModifier = 0.0f; // multiplies world gravity (-9.81 along Y)
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct ParticleBurst {
    float time = 0.0f;           // seconds into the cycle
    ParticleRange count = 30.0f; // rounded to whole particles
    int cycles = 1;
    float repeatInterval = 0.01f; // seconds between cycles
    float probability = 1.0f;     // chance that a cycle emits at all
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;
};

// Where particles start and which way they go, in the system's local frame (+Z forward).
struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f; // sphere, hemisphere, cone base, circle
    float angle = 25.0f; // cone half-angle in degrees
    glm::vec3 boxSize{1.0f};
    bool emitFromEdge = false; // sphere/circle: on the surface rather than inside
};

// Multiplies the start colour from `start` (at birth) to `end` (at death).
struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::White();
    Color end = Color::White().WithAlpha(0.0f);
};

// Multiplies the start size from `start` to `end` over the particle's life.
struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 0.0f;
};

// How the front end draws the particles (headless ignores it).
struct ParticleRendererModule {
    MaterialPtr material; // null: the renderer's default particle material
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    float lengthScale = 2.0f; // stretched billboards
    int sortingOrder = 0;
};

// --- the particle --------------------------------------------------------------------------
struct Particle {
    glm::vec3 position{0.0f}; // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f; // degrees
    Color startColor = Color::White();
    Color color = Color::White();
    float NormalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

// --- the component -------------------------------------------------------------------------
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule& main() { return m_main; }
    const ParticleMainModule& main() const { return m_main; }
    ParticleEmissionModule& emission() { return m_emission; }
    const ParticleEmissionModule& emission() const { return m_emission; }
    ParticleShapeModule& shape() { return m_shape; }
    const ParticleShapeModule& shape() const { return m_shape; }
    ParticleColorOverLifetimeModule& colorOverLifetime() { return m_colorOverLifetime; }
    const ParticleColorOverLifetimeModule& colorOverLifetime() const { return m_colorOverLifetime; }
    ParticleSizeOverLifetimeModule& sizeOverLifetime() { return m_sizeOverLifetime; }
    const ParticleSizeOverLifetimeModule& sizeOverLifetime() const { return m_sizeOverLifetime; }
    ParticleRendererModule& renderer() { return m_renderer; }
    const ParticleRendererModule& renderer() const { return m_renderer; }

    // `withChildren` also acts on the particle systems of the object's descendants.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    bool isEmitting() const;
    // Emitting or holding live particles (the children's too with `withChildren`).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current emission cycle.
    float time() const { return m_time; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    glm::vec3 WorldPosition(const Particle& particle) const;

    Event<ParticleSystem*> OnSystemStopped; // stop action Callback

    // Advances the system by `seconds` of its own time (the Update hook passes the frame
    // time × simulationSpeed).
    void Simulate(float seconds);

    // Every enabled, active particle system of every scene, for the renderer.
    static const std::vector<ParticleSystem*>& Live();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <typename F>
    void ForEach(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EmitOne();
    void EmitOverCycle(float seconds); // emission and bursts over the next `seconds` of the cycle
    void CheckStopped();
    void RunStopAction();

    ParticleMainModule m_main;
    ParticleEmissionModule m_emission;
    ParticleShapeModule m_shape;
    ParticleColorOverLifetimeModule m_colorOverLifetime;
    ParticleSizeOverLifetimeModule m_sizeOverLifetime;
    ParticleRendererModule m_renderer;

    State m_state = State::Stopped;
    bool m_stopActionPending = false; // played, then stopped: run the action once empty
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    float m_rateCarry = 0.0f;
    std::vector<int> m_burstCyclesDone;
    std::vector<Particle> m_particles;
    bool m_listed = false;
};
