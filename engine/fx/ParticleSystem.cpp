/*
 * Simulates particles on the CPU and decides when an effect is over. Update scales the frame time
 * and calls Simulate, which first ages and moves the living particles, then uses up the start
 * delay, then lets EmitOverCycle create new ones through Emit and EmitOne. CheckStopped closes
 * each step: it ends a finished one-shot and runs the stop action once nothing in the hierarchy is
 * alive. Play, Stop, Pause and Clear go through ForEach to reach the child systems as well.
 * Enabled systems are also listed in a shared registry of raw pointers, which OnDisable and the
 * destructor keep free of dead entries.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kGravity = -9.81f;
constexpr float kPi = 3.14159265358979f;
// A zero duration would make a looping system wrap for ever within one step.
constexpr float kMinDuration = 1.0e-3f;
// Loop wraps handled in one step; more means a step far longer than the cycle.
constexpr int kMaxWrapsPerStep = 64;

std::vector<ParticleSystem*>& Registry()
{
    static std::vector<ParticleSystem*> live;
    return live;
}

glm::vec3 RandomUnitVector()
{
    // Equal slices of z cut equal areas from a sphere, so a uniform z with a uniform angle spreads
    // directions evenly, without crowding at the poles.
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, 2.0f * kPi);
    // The max keeps a rounding error near z = ±1 from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

// Equal ends return at once and draw no random number.
float ParticleRange::Sample() const { return min == max ? min : Random::Range(min, max); }

Color ParticleColorRange::Sample() const { return a == b ? a : Color::Lerp(a, b, Random::value()); }

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem()
{
    if (m_listed)
        std::erase(Registry(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::Live() { return Registry(); }

// --- control -------------------------------------------------------------------------------

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f)
{
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    // Collected first: a stop action may deactivate objects while we walk.
    const std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // Weak references, so a system destroyed by an earlier call in this loop is skipped.
    std::vector<Ref<ParticleSystem>> refs(all.begin(), all.end());
    for (const Ref<ParticleSystem>& ps : refs)
        if (ps)
            f(*ps.get());
}

void ParticleSystem::Play(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf()
{
    // Resuming keeps the cycle time, the remaining delay and the burst counts; only the state
    // changes.
    if (m_state == State::Paused) {
        m_state = State::Playing;
        return;
    }
    // Playing on: nothing to do, unless a one-shot's cycle is over and only its particles
    // live on; then it starts a new cycle, so an effect can be fired again at once.
    if (m_state == State::Playing && (m_main.loop || m_time < std::max(m_main.duration, kMinDuration)))
        return;
    m_state = State::Playing;
    // Only the cycle starts over; particles still alive from the cycle before stay and finish
    // their own lives.
    m_time = 0.0f;
    m_delayLeft = std::max(0.0f, m_main.startDelay);
    m_rateCarry = 0.0f;
    m_burstCyclesDone.assign(m_emission.bursts.size(), 0);
    // A system played again before its last particles died must not run the stop action of the
    // earlier stop.
    m_stopActionPending = false;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    std::vector<Ref<ParticleSystem>> stopped;
    ForEach(withChildren, [&](ParticleSystem& ps) {
        ps.StopSelf(behavior);
        stopped.emplace_back(&ps);
    });
    // After every system of the hierarchy has stopped, so that a parent waiting for its
    // children sees them stopped.
    for (const Ref<ParticleSystem>& ps : stopped)
        if (ps)
            ps->CheckStopped();
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior)
{
    // Stopping a system that is already stopped does not arm the stop action again, so it runs at
    // most once for each play.
    if (m_state != State::Stopped) {
        m_state = State::Stopped;
        m_stopActionPending = true;
    }
    m_rateCarry = 0.0f;
    // Without the clear, the particles live on: Simulate keeps ageing them in the Stopped state.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
        m_particles.clear();
}

void ParticleSystem::Pause(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& ps) {
        if (ps.m_state == State::Playing)
            ps.m_state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& ps) { ps.m_particles.clear(); });
}

void ParticleSystem::Emit(int count)
{
    // Does not look at the state, so a stopped system can emit by hand; the particle limit in
    // EmitOne still holds.
    for (int i = 0; i < count; ++i)
        EmitOne();
}

bool ParticleSystem::isEmitting() const
{
    // Also true during the start delay, since m_time stays 0 until the delay is used up.
    // CheckStopped relies on this through IsAlive, so a child still waiting to start holds back
    // its parent's stop action.
    return m_state == State::Playing && (m_main.loop || m_time < std::max(m_main.duration, kMinDuration));
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (!m_particles.empty() || isEmitting())
        return true;
    if (!withChildren || !gameObject())
        return false;
    for (const ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(false))
        if (ps != this && (!ps->m_particles.empty() || ps->isEmitting()))
            return true;
    return false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const
{
    if (m_main.simulationSpace == ParticleSystemSimulationSpace::World || !gameObject())
        return particle.position;
    return gameObject()->transform()->TransformPoint(particle.position);
}

// --- hooks ---------------------------------------------------------------------------------

void ParticleSystem::OnEnable()
{
    // The flag keeps the system from being listed twice and tells OnDisable and the destructor
    // whether there is an entry to remove.
    if (!m_listed) {
        Registry().push_back(this);
        m_listed = true;
    }
    if (m_main.playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable()
{
    if (m_listed) {
        std::erase(Registry(), this);
        m_listed = false;
    }
    // Quietly: deactivation is not the end of an effect, so no stop action.
    m_state = State::Stopped;
    m_stopActionPending = false;
    m_particles.clear();
}

void ParticleSystem::Update()
{
    const float dt = m_main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(dt * std::max(0.0f, m_main.simulationSpeed));
}

// --- simulation ----------------------------------------------------------------------------

void ParticleSystem::Simulate(float seconds)
{
    // Returning before anything else freezes the particles' ages as well as the emission.
    if (m_state == State::Paused)
        return;
    seconds = std::max(0.0f, seconds);

    // Existing particles first: those born in this step start at age 0.
    if (!m_particles.empty()) {
        glm::vec3 gravity(0.0f, kGravity * m_main.gravityModifier, 0.0f);
        // Local particles live in the object's frame, so world-down gravity is turned into that
        // frame; otherwise a tilted object would make them fall sideways.
        if (m_main.simulationSpace == ParticleSystemSimulationSpace::Local && gameObject())
            gravity = gameObject()->transform()->InverseTransformDirection(gravity);
        // Expired particles go before the move and the colour and size step, so those only see
        // ages below the lifetime.
        std::erase_if(m_particles, [seconds](Particle& p) {
            p.age += seconds;
            return p.age >= p.lifetime;
        });
        for (Particle& p : m_particles) {
            // Velocity changes first and the position uses the new value. From rest with
            // gravityModifier 1, a step of 0.1 gives a velocity of -0.981 and a move of -0.0981.
            p.velocity += gravity * seconds;
            p.position += p.velocity * seconds;
            const float t = p.NormalizedAge();
            p.color = m_colorOverLifetime.enabled
                          ? Multiply(p.startColor, Color::Lerp(m_colorOverLifetime.start, m_colorOverLifetime.end, t))
                          : p.startColor;
            p.size =
                m_sizeOverLifetime.enabled
                    ? p.startSize * (m_sizeOverLifetime.start + (m_sizeOverLifetime.end - m_sizeOverLifetime.start) * t)
                    : p.startSize;
        }
    }

    if (m_state == State::Playing) {
        float dt = seconds;
        if (m_delayLeft > 0.0f) {
            // Only the part of the step after the delay emits: with 0.3 left and a step of 0.5,
            // emission gets 0.2.
            const float used = std::min(dt, m_delayLeft);
            m_delayLeft -= used;
            dt -= used;
        }
        if (m_delayLeft <= 0.0f)
            EmitOverCycle(dt);
    }
    // Needed in the Stopped state too, because the step in which the last particle dies is the one
    // that may run the stop action.
    CheckStopped();
}

void ParticleSystem::EmitOverCycle(float seconds)
{
    const float duration = std::max(m_main.duration, kMinDuration);
    // Handles a burst list changed while playing: existing entries keep their counts and added
    // ones start at 0.
    if (m_burstCyclesDone.size() != m_emission.bursts.size())
        m_burstCyclesDone.resize(m_emission.bursts.size(), 0);
    float remaining = seconds;
    for (int wraps = 0;; ++wraps) {
        if (!m_main.loop && m_time >= duration)
            return; // one cycle only, and it is over
        // Cuts the step at the end of the cycle. With duration 2, time 1.5 and 1.2 remaining, the
        // first pass covers 0.5, then a looping system wraps to 0 and the second pass covers 0.7.
        const float cycleEnd = std::min(m_time + remaining, duration);
        const float step = cycleEnd - m_time;
        if (m_emission.enabled) {
            if (m_emission.rateOverTime > 0.0f && step > 0.0f) {
                // Fractions carry over between steps, so low rates still emit. At rate 10 and
                // steps of 0.016 each step adds 0.16; the seventh reaches 1.12, emits one particle
                // and keeps 0.12.
                m_rateCarry += m_emission.rateOverTime * step;
                const int n = static_cast<int>(m_rateCarry);
                m_rateCarry -= static_cast<float>(n);
                Emit(n);
            }
            for (std::size_t i = 0; i < m_emission.bursts.size(); ++i) {
                const ParticleBurst& b = m_emission.bursts[i];
                int& done = m_burstCyclesDone[i];
                // Time 0.5, interval 0.2 and 3 cycles fire at 0.5, 0.7 and 0.9, and an interval of
                // 0 fires all repeats together. The small tolerance lets a burst set at the very
                // end of the cycle fire despite rounding. A burst at time 0 fires even when the
                // step is 0.
                while (done < std::max(1, b.cycles) &&
                       b.time + static_cast<float>(done) * std::max(0.0f, b.repeatInterval) <= cycleEnd + 1e-6f) {
                    // Counted before the probability draw, so a repeat that fails its draw is used
                    // up and not tried again next step.
                    ++done;
                    if (b.probability >= 1.0f || Random::value() < b.probability)
                        Emit(static_cast<int>(std::lround(std::max(0.0f, b.count.Sample()))));
                }
            }
        }
        remaining -= step;
        m_time = cycleEnd;
        if (m_time < duration)
            return;
        if (!m_main.loop)
            return;
        // Next cycle: bursts fire again.
        m_time = 0.0f;
        std::fill(m_burstCyclesDone.begin(), m_burstCyclesDone.end(), 0);
        // With nothing left, bursts at time 0 of the new cycle wait for the next step. At the wrap
        // limit the rest of the step is dropped.
        if (remaining <= 0.0f || wraps >= kMaxWrapsPerStep)
            return;
    }
}

void ParticleSystem::EmitOne()
{
    // At the limit new particles are not born; old ones are not replaced.
    if (static_cast<int>(m_particles.size()) >= std::max(0, m_main.maxParticles))
        return;
    Particle p;
    p.lifetime = m_main.startLifetime.Sample();
    // Written as a negation so that a NaN lifetime is turned away along with zero and negative
    // ones.
    if (!(p.lifetime > 0.0f))
        return;

    glm::vec3 position(0.0f);
    // Local +Z is the direction for a point, a box and a disabled shape; the other shapes replace
    // it.
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (m_shape.enabled) {
        const float radius = std::max(0.0f, m_shape.radius);
        switch (m_shape.shapeType) {
        case ParticleSystemShapeType::Point: break;
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            direction = RandomUnitVector();
            // Folds the lower half of the sphere onto the +Z side, which keeps the spread even.
            if (m_shape.shapeType == ParticleSystemShapeType::Hemisphere)
                direction.z = std::fabs(direction.z);
            // The cube root makes the filling even by volume: a draw of 0.125 gives half the
            // radius, and the inner half of a ball holds one eighth of its volume.
            const float r = m_shape.emitFromEdge ? radius : radius * std::cbrt(Random::value());
            position = direction * r;
            break;
        }
        case ParticleSystemShapeType::Cone: {
            // The square root does the same for an area: a draw of 0.25 gives half the radius,
            // inside which lies a quarter of the disc.
            const float fraction = std::sqrt(Random::value());
            const float theta = Random::Range(0.0f, 2.0f * kPi);
            const glm::vec3 radial(std::cos(theta), std::sin(theta), 0.0f);
            position = radial * (radius * fraction);
            // The tilt grows with the distance from the axis. At angle 30, a particle born halfway
            // out leans 15 degrees, one at the centre goes straight along +Z and one at the rim
            // leans the full 30.
            const float tilt = std::clamp(m_shape.angle, 0.0f, 90.0f) * fraction * kPi / 180.0f;
            direction = glm::vec3(radial.x * std::sin(tilt), radial.y * std::sin(tilt), std::cos(tilt));
            break;
        }
        case ParticleSystemShapeType::Box:
            position = glm::vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)) *
                       m_shape.boxSize;
            break;
        case ParticleSystemShapeType::Circle: {
            const float theta = Random::Range(0.0f, 2.0f * kPi);
            direction = glm::vec3(std::cos(theta), std::sin(theta), 0.0f);
            position = direction * (m_shape.emitFromEdge ? radius : radius * std::sqrt(Random::value()));
            break;
        }
        }
    }
    const float speed = m_main.startSpeed.Sample();
    // World particles take the object's pose only here, at birth, so they stay behind when it
    // moves. Local ones follow it, as WorldPosition maps them on each read.
    if (m_main.simulationSpace == ParticleSystemSimulationSpace::World && gameObject()) {
        const Transform* t = gameObject()->transform();
        p.position = t->TransformPoint(position);
        p.velocity = t->TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.startSize = m_main.startSize.Sample();
    p.rotation = m_main.startRotation.Sample();
    p.startColor = m_main.startColor.Sample();
    // Colour and size are set as at age 0, because a new particle is not stepped until the next
    // Simulate but may be read before that.
    p.color = m_colorOverLifetime.enabled ? Multiply(p.startColor, m_colorOverLifetime.start) : p.startColor;
    p.size = m_sizeOverLifetime.enabled ? p.startSize * m_sizeOverLifetime.start : p.startSize;
    m_particles.push_back(p);
}

void ParticleSystem::CheckStopped()
{
    // The natural end of a one-shot: the delay and the cycle are over and its own particles are
    // gone. A looping system ends only through Stop or OnDisable.
    if (m_state == State::Playing && !m_main.loop && m_delayLeft <= 0.0f &&
        m_time >= std::max(m_main.duration, kMinDuration) && m_particles.empty()) {
        m_state = State::Stopped;
        m_stopActionPending = true;
    }
    // The action waits for the child systems too, so a parent set to Destroy does not cut off
    // children that are still showing particles.
    if (m_state == State::Stopped && m_stopActionPending && !IsAlive(true)) {
        // Cleared before the action runs, so a callback that calls Stop on this system does not
        // set off the action a second time.
        m_stopActionPending = false;
        RunStopAction();
    }
}

void ParticleSystem::RunStopAction()
{
    GameObject* object = gameObject();
    if (!object)
        return;
    switch (m_main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: object->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: ::Destroy(object); break;
    case ParticleSystemStopAction::Callback: OnSystemStopped.Raise(this); break;
    }
}
