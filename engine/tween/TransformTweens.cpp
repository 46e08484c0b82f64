/*
 * Creates tweens that drive a Transform's position, rotation and scale. The public functions
 * refuse a null transform, build a core and pass it to Adopt; simple properties use a ValueTweener
 * with getter and setter lambdas, the rest use the tweener classes here. Those classes read the
 * starting pose in Startup rather than at creation, and each Render works from that stored start,
 * so rounding does not build up from step to step. Cores and lambdas hold a plain Transform
 * pointer without owning it, so the transform must still exist whenever a step runs.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace {
using detail::TweenCore;

// The creator's name goes into the log so that the failing call can be found. Callers answer false
// by returning a default-constructed Tween.
bool CheckTransform(const Transform* transform, const char* creator)
{
    if (transform)
        return true;
    Log::Error(std::string("[Tweens] ") + creator + ": the transform is null");
    return false;
}

// Every creator in this file ends here, which is what makes the transform the target of each tween
// it returns.
Tween Adopt(Transform* transform, const std::shared_ptr<TweenCore>& core, const char* creator)
{
    return detail::Create<Tween>(core, creator).SetTarget(transform);
}

template <class T>
Tween Property(Transform* transform, const char* creator, std::function<T()> getter, std::function<void(T)> setter,
               const T& end, float duration)
{
    // The lambdas have already captured the pointer at this point, but neither has been called, so
    // a null transform is turned away before anything dereferences it.
    if (!CheckTransform(transform, creator))
        return {};
    return Adopt(transform,
                 std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end, duration),
                 creator);
}

// Negative durations become 0, and so does NaN, because its comparison is false.
double NonNegative(float duration) { return duration > 0 ? duration : 0.0; }

// --- rotations -----------------------------------------------------------------------

class RotateTweener final : public TweenCore {
public:
    RotateTweener(Transform* transform, bool local, RotateMode mode, const glm::vec3& euler, float duration)
        : m_transform(transform), m_local(local), m_mode(mode), m_input(euler), m_duration(NonNegative(duration))
    {}

    double CycleDuration() const override { return m_duration; }

    // EulerAngles yields start angles in [0, 360). With `relative`, a start of 350 and an input of
    // 20 end at 370, which FastBeyond360 sweeps as 20 degrees. The two axis-add modes use only
    // m_startQ and the input, so the end values do not affect them.
    void Startup() override
    {
        m_startQ = m_local ? m_transform->localRotation() : m_transform->rotation();
        m_startEuler = Math::EulerAngles(m_startQ);
        m_endEuler = relative ? m_startEuler + m_input : m_input;
        m_endQ = Math::Euler(m_endEuler);
    }

    void Render(double, double frac, int loopIndex, bool) override
    {
        const float e = EaseAt(frac);
        // Incremental loops carry on from the finished ones: loop index 2 at e = 0.5 gives 2.5
        // turns, so an input of 90 degrees stands at 225. For other loop types turns is just e.
        const float turns = (loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f) + e;
        glm::quat q;
        switch (m_mode) {
        // Fast blends orientations rather than angles, so an end of 370 degrees means the same
        // pose as 10.
        case RotateMode::Fast: q = detail::Mix(m_startQ, m_endQ, e); break;
        case RotateMode::FastBeyond360:
            // Interpolates the angles themselves, so spins beyond a full circle are kept: from 0
            // to 720 is two whole turns. The exact end uses the stored quaternion to avoid
            // rounding in the sum.
            q = e == 1.0f && turns == 1.0f ? m_endQ : Math::Euler(m_startEuler + (m_endEuler - m_startEuler) * turns);
            break;
        // Multiplying on the right turns about the object's own axes; WorldAxisAdd multiplies on
        // the left and turns about the axes of the surrounding space, which is the parent's when
        // m_local is set.
        case RotateMode::LocalAxisAdd: q = m_startQ * Math::Euler(m_input * turns); break;
        case RotateMode::WorldAxisAdd: q = Math::Euler(m_input * turns) * m_startQ; break;
        }
        if (m_local)
            m_transform->SetLocalRotation(q);
        else
            m_transform->SetRotation(q);
    }

private:
    Transform* m_transform;
    bool m_local;
    RotateMode m_mode;
    glm::vec3 m_input;
    double m_duration;
    // The first component is w, so this is the identity rotation.
    glm::quat m_startQ{1, 0, 0, 0};
    glm::quat m_endQ{1, 0, 0, 0};
    glm::vec3 m_startEuler{0};
    glm::vec3 m_endEuler{0};
};

class LookAtTweener final : public detail::ValueTweener<glm::quat> {
public:
    // The end rotation depends on where the transform stands when the tween starts, so Startup
    // overwrites the identity passed to the base.
    LookAtTweener(Transform* transform, const glm::vec3& towards, AxisConstraint constraint, const glm::vec3& up,
                  float duration)
        : ValueTweener<glm::quat>([transform] { return transform->rotation(); },
                                  [transform](glm::quat q) { transform->SetRotation(q); }, glm::quat(1, 0, 0, 0),
                                  duration),
          m_transform(transform), m_towards(towards), m_constraint(constraint), m_up(up)
    {}

    // Aims from the position at the start of the tween at the point given on creation; a target
    // that moves afterwards is not followed.
    void Startup() override
    {
        m_start = m_transform->rotation();
        glm::vec3 direction = m_towards - m_transform->position();
        // Dropping a component flattens the aim. With constraint Y, a direction of (3, 5, 4)
        // becomes (3, 0, 4), which normalises to (0.6, 0, 0.8), a level view.
        switch (m_constraint) {
        case AxisConstraint::None: break;
        case AxisConstraint::X: direction.x = 0; break;
        case AxisConstraint::Y: direction.y = 0; break;
        case AxisConstraint::Z: direction.z = 0; break;
        }
        // A direction of almost no length cannot be normalised, so the end equals the start and
        // the rotation holds still.
        m_end = glm::length(direction) < 1e-6f ? m_start : Math::LookRotation(glm::normalize(direction), m_up);
    }

private:
    Transform* m_transform;
    glm::vec3 m_towards;
    AxisConstraint m_constraint;
    glm::vec3 m_up;
};

// --- punches and shakes: offsets from the start that end at zero ------------------------

enum class OffsetKind { Position, Scale, Rotation };

// Shared frame for punches and shakes. Startup stores the local value that `kind` selects and then
// calls Prepare; Render adds OffsetAt to that stored value, never to the current one, so offsets
// cannot accumulate. Both subclasses return zero at either end, which brings the transform back to
// its start. Other changes made to the same property meanwhile are overwritten by the next Render.
class OffsetTweener : public TweenCore {
public:
    OffsetTweener(Transform* transform, OffsetKind kind, float duration)
        : m_transform(transform), m_kind(kind), m_duration(NonNegative(duration))
    {}

    double CycleDuration() const override { return m_duration; }

    void Startup() override
    {
        switch (m_kind) {
        case OffsetKind::Position: m_startV = m_transform->localPosition(); break;
        case OffsetKind::Scale: m_startV = m_transform->localScale(); break;
        case OffsetKind::Rotation: m_startQ = m_transform->localRotation(); break;
        }
        // Runs after the start is stored, and again on every further Startup, so an override must
        // rebuild its data from scratch.
        Prepare();
    }

    void Render(double, double frac, int, bool) override
    {
        // The ease warps the progress along the swing path, so it changes the timing of the swings
        // and not their size.
        const float e = EaseAt(frac);
        const glm::vec3 offset = OffsetAt(e);
        switch (m_kind) {
        case OffsetKind::Position: m_transform->SetLocalPosition(m_startV + offset); break;
        case OffsetKind::Scale: m_transform->SetLocalScale(m_startV + offset); break;
        case OffsetKind::Rotation:
            // A zero offset writes the stored rotation back directly, sparing it the rounding of a
            // multiplication. Other offsets are Euler degrees about the object's own axes.
            m_transform->SetLocalRotation(offset == glm::vec3(0) ? m_startQ : m_startQ * Math::Euler(offset));
            break;
        }
    }

protected:
    virtual void Prepare() {}
    virtual glm::vec3 OffsetAt(float e) const = 0;

private:
    Transform* m_transform;
    OffsetKind m_kind;
    double m_duration;
    glm::vec3 m_startV{0};
    glm::quat m_startQ{1, 0, 0, 0};
};

// Swings out by the punch, then back and forth with falling amplitude: `vibrato` + 1
// half-swings, the ones past the start scaled by the elasticity.
class PunchTweener final : public OffsetTweener {
public:
    // A vibrato below 1 counts as 1, so there are at least two half-swings, one out and one back
    // past the start.
    PunchTweener(Transform* transform, OffsetKind kind, const glm::vec3& punch, float duration, int vibrato,
                 float elasticity)
        : OffsetTweener(transform, kind, duration), m_punch(punch), m_halfSwings(std::max(1, vibrato) + 1),
          m_elasticity(std::clamp(elasticity, 0.0f, 1.0f))
    {}

protected:
    glm::vec3 OffsetAt(float e) const override
    {
        // Also covers eases that leave the 0 to 1 range, such as Back: the offset is zero while
        // they overshoot.
        if (e <= 0.0f || e >= 1.0f)
            return glm::vec3(0);
        // The whole part of x picks the half-swing and the fraction is the place within it. With
        // four half-swings, e = 0.375 gives x = 1.5, so k = 1 and u = 0.5; the sine is 1 and the
        // amplitude 3/4. As k is odd, an elasticity of 0.5 makes the result -0.375 times the
        // punch.
        const float x = e * static_cast<float>(m_halfSwings);
        // The cap keeps m_halfSwings - k at 1 or more, so the last half-swing never loses its
        // amplitude.
        const int k = std::min(static_cast<int>(x), m_halfSwings - 1);
        const float u = x - static_cast<float>(k);
        float s = std::sin(std::numbers::pi_v<float> * u) * static_cast<float>(m_halfSwings - k) /
                  static_cast<float>(m_halfSwings);
        if (k % 2 == 1)
            s = -s * m_elasticity;
        return m_punch * s;
    }

private:
    glm::vec3 m_punch;
    int m_halfSwings;
    float m_elasticity;
};

// A small deterministic generator (splitmix64), so shakes never draw from the game's
// Random and replays stay identical.
class ShakeRandom {
public:
    // The seed fixes the whole sequence, so equal seeds give equal shakes.
    explicit ShakeRandom(uint64_t seed) : m_state(seed) {}
    float Next() // [0, 1)
    {
        // Unsigned arithmetic wraps on overflow, which the generator relies on.
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 24 bits, as many as a float holds exactly. The largest result is (2^24 -
        // 1) / 2^24, so rounding can never produce 1.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    // Maps [0, 1) to [-1, 1).
    float Signed() { return Next() * 2.0f - 1.0f; }

private:
    uint64_t m_state;
};

// Visits `vibrato` × duration random points (at least two) around the start, each roughly
// opposite the previous one, then comes back to the start.
class ShakeTweener final : public OffsetTweener {
public:
    // Vibrato is a rate per second with a minimum of 1. The seed is kept rather than a running
    // generator, so a repeated Startup traces the same path.
    ShakeTweener(Transform* transform, OffsetKind kind, float duration, const glm::vec3& strength, int vibrato,
                 float randomness, bool fadeOut, uint64_t seed)
        : OffsetTweener(transform, kind, duration), m_strength(strength), m_vibrato(std::max(1, vibrato)),
          m_randomness(std::clamp(randomness, 0.0f, 180.0f)), m_fadeOut(fadeOut), m_seed(seed)
    {}

protected:
    void Prepare() override
    {
        ShakeRandom random(m_seed);
        // A vibrato of 10 over 0.5 seconds gives 5 points; a zero duration still gives 2.
        const int count = std::max(2, static_cast<int>(std::lround(m_vibrato * CycleDuration())));
        // Axes without strength are removed before normalising; otherwise part of the unit length
        // would go to an axis that cannot move and weaken the others.
        const glm::vec3 mask(m_strength.x != 0 ? 1.0f : 0.0f, m_strength.y != 0 ? 1.0f : 0.0f,
                             m_strength.z != 0 ? 1.0f : 0.0f);
        const auto randomDirection = [&] {
            // Very short vectors are drawn again because normalising them is unstable. After eight
            // tries the mask's own diagonal is used, or zero when every axis is masked out, since
            // normalising a zero vector gives NaN.
            for (int attempt = 0; attempt < 8; ++attempt) {
                const glm::vec3 v = glm::vec3(random.Signed(), random.Signed(), random.Signed()) * mask;
                if (glm::length(v) > 1e-3f)
                    return glm::normalize(v);
            }
            return mask == glm::vec3(0) ? glm::vec3(0) : glm::normalize(mask);
        };
        // Weight of the random part against the reversed direction: 0 bounces straight back and
        // forth, 90 weighs both equally, 180 doubles the random part.
        const float stray = m_randomness / 90.0f;
        glm::vec3 direction = randomDirection();
        m_points.clear();
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                const glm::vec3 turned = -direction + randomDirection() * stray;
                // If the stray vector nearly cancels the reversed one, the plain reversal is used
                // instead of normalising almost nothing.
                direction = glm::length(turned) > 1e-3f ? glm::normalize(turned) : -direction;
            }
            // With four points the fading amplitudes are 1, 0.75, 0.5 and 0.25; the final segment
            // then leads to zero.
            const float amplitude = m_fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
            m_points.push_back(direction * m_strength * amplitude);
        }
    }

    glm::vec3 OffsetAt(float e) const override
    {
        if (e <= 0.0f || e >= 1.0f || m_points.empty())
            return glm::vec3(0);
        // One segment more than points, because the path leaves from zero and returns to it. With
        // two points there are three segments, and e = 0.5 gives x = 1.5, halfway between the
        // first point and the second.
        const int segments = static_cast<int>(m_points.size()) + 1;
        const float x = e * static_cast<float>(segments);
        const int i = std::min(static_cast<int>(x), segments - 1);
        const float u = x - static_cast<float>(i);
        const glm::vec3 a = i == 0 ? glm::vec3(0) : m_points[i - 1];
        const glm::vec3 b = i < static_cast<int>(m_points.size()) ? m_points[i] : glm::vec3(0);
        return a + (b - a) * u;
    }

private:
    glm::vec3 m_strength;
    int m_vibrato;
    float m_randomness;
    bool m_fadeOut;
    uint64_t m_seed;
    std::vector<glm::vec3> m_points;
};

// --- jumps -----------------------------------------------------------------------------

class JumpTweener final : public TweenCore {
public:
    // Fewer than one jump counts as one.
    JumpTweener(Transform* transform, bool local, const glm::vec3& end, float power, int jumps, float duration)
        : m_transform(transform), m_local(local), m_input(end), m_power(power), m_jumps(std::max(1, jumps)),
          m_duration(NonNegative(duration))
    {}

    double CycleDuration() const override { return m_duration; }

    void Startup() override
    {
        m_start = m_local ? m_transform->localPosition() : m_transform->position();
        // A relative end is resolved against the position at the start of the tween, not the one
        // at creation.
        m_end = relative ? m_start + m_input : m_input;
    }

    void Render(double, double frac, int, bool) override
    {
        const float e = EaseAt(frac);
        glm::vec3 p = detail::Mix(m_start, m_end, e);
        const float x = e * static_cast<float>(m_jumps);
        // floor rather than truncation keeps u in [0, 1) even when an ease takes e below 0.
        const float u = x - std::floor(x);
        // The parabola is 0 at both ends of a hop and 1 in the middle. With two jumps, e = 0.25
        // gives u = 0.5 and the full power, while e = 0.5 gives u = 0, a landing. At e = 1 it adds
        // nothing, so the path finishes on m_end.
        p.y += m_power * 4.0f * u * (1.0f - u);
        if (m_local)
            m_transform->SetLocalPosition(p);
        else
            m_transform->SetPosition(p);
    }

private:
    Transform* m_transform;
    bool m_local;
    glm::vec3 m_input;
    float m_power;
    int m_jumps;
    double m_duration;
    glm::vec3 m_start{0};
    glm::vec3 m_end{0};
};

// Without a current manager the seed is 0, so shakes created then all draw the same random
// sequence.
uint64_t NextSeed()
{
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->NextSeed() : 0;
}

Tween Offset(Transform* transform, const char* creator, const std::shared_ptr<OffsetTweener>& core)
{
    return Adopt(transform, core, creator);
}

Tween Punch(Transform* t, const char* creator, OffsetKind kind, const glm::vec3& punch, float duration, int vibrato,
            float elasticity)
{
    if (!CheckTransform(t, creator))
        return {};
    return Offset(t, creator, std::make_shared<PunchTweener>(t, kind, punch, duration, vibrato, elasticity));
}

Tween Shake(Transform* t, const char* creator, OffsetKind kind, float duration, const glm::vec3& strength, int vibrato,
            float randomness, bool fadeOut)
{
    if (!CheckTransform(t, creator))
        return {};
    // The seed is drawn after the null check, so a refused call does not use one up.
    return Offset(
        t, creator,
        std::make_shared<ShakeTweener>(t, kind, duration, strength, vibrato, randomness, fadeOut, NextSeed()));
}

// The values double as component indices into glm vectors.
enum Axis { X = 0, Y = 1, Z = 2 };

Tween MoveAxis(Transform* t, int axis, float end, float duration, bool local, const char* creator)
{
    return Property<float>(
        t, creator, [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; },
        [t, axis, local](float v) {
            // Re-reads the vector at every step and replaces one component, so tweens on different
            // axes, such as DOMoveX with DOMoveY, can run together without undoing each other.
            glm::vec3 p = local ? t->localPosition() : t->position();
            p[axis] = v;
            if (local)
                t->SetLocalPosition(p);
            else
                t->SetPosition(p);
        },
        end, duration);
}

Tween ScaleAxis(Transform* t, int axis, float end, float duration, const char* creator)
{
    return Property<float>(
        t, creator, [t, axis] { return t->localScale()[axis]; },
        [t, axis](float v) {
            // Same read and replace as in MoveAxis, leaving the other two axes to whatever else
            // drives them.
            glm::vec3 s = t->localScale();
            s[axis] = v;
            t->SetLocalScale(s);
        },
        end, duration);
}
} // namespace

// --- moves -------------------------------------------------------------------------------

Tween DOMove(Transform* t, const glm::vec3& endValue, float duration)
{
    // Works in world space: each step sets the world position, even if the parent moves meanwhile.
    // The local variant leaves the parent's movement to carry the object along.
    return Property<glm::vec3>(
        t, "DOMove", [t] { return t->position(); }, [t](glm::vec3 p) { t->SetPosition(p); }, endValue, duration);
}
Tween DOMoveX(Transform* t, float endValue, float duration)
{
    return MoveAxis(t, X, endValue, duration, false, "DOMoveX");
}
Tween DOMoveY(Transform* t, float endValue, float duration)
{
    return MoveAxis(t, Y, endValue, duration, false, "DOMoveY");
}
Tween DOMoveZ(Transform* t, float endValue, float duration)
{
    return MoveAxis(t, Z, endValue, duration, false, "DOMoveZ");
}

Tween DOLocalMove(Transform* t, const glm::vec3& endValue, float duration)
{
    return Property<glm::vec3>(
        t, "DOLocalMove", [t] { return t->localPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); }, endValue,
        duration);
}
Tween DOLocalMoveX(Transform* t, float endValue, float duration)
{
    return MoveAxis(t, X, endValue, duration, true, "DOLocalMoveX");
}
Tween DOLocalMoveY(Transform* t, float endValue, float duration)
{
    return MoveAxis(t, Y, endValue, duration, true, "DOLocalMoveY");
}
Tween DOLocalMoveZ(Transform* t, float endValue, float duration)
{
    return MoveAxis(t, Z, endValue, duration, true, "DOLocalMoveZ");
}

// --- scales ------------------------------------------------------------------------------

Tween DOScale(Transform* t, const glm::vec3& endValue, float duration)
{
    return Property<glm::vec3>(
        t, "DOScale", [t] { return t->localScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, endValue, duration);
}
Tween DOScale(Transform* t, float endValue, float duration) { return DOScale(t, glm::vec3(endValue), duration); }
Tween DOScaleX(Transform* t, float endValue, float duration) { return ScaleAxis(t, X, endValue, duration, "DOScaleX"); }
Tween DOScaleY(Transform* t, float endValue, float duration) { return ScaleAxis(t, Y, endValue, duration, "DOScaleY"); }
Tween DOScaleZ(Transform* t, float endValue, float duration) { return ScaleAxis(t, Z, endValue, duration, "DOScaleZ"); }

// --- rotations ---------------------------------------------------------------------------

Tween DORotate(Transform* t, const glm::vec3& eulerDegrees, float duration, RotateMode mode)
{
    // Creators that build their own core do not pass through Property, so they make the null check
    // themselves.
    if (!CheckTransform(t, "DORotate"))
        return {};
    return Adopt(t, std::make_shared<RotateTweener>(t, false, mode, eulerDegrees, duration), "DORotate");
}

Tween DOLocalRotate(Transform* t, const glm::vec3& eulerDegrees, float duration, RotateMode mode)
{
    if (!CheckTransform(t, "DOLocalRotate"))
        return {};
    return Adopt(t, std::make_shared<RotateTweener>(t, true, mode, eulerDegrees, duration), "DOLocalRotate");
}

Tween DORotateQuaternion(Transform* t, const glm::quat& endValue, float duration)
{
    // Goes through the generic ValueTweener, so no RotateMode applies and the end is an
    // orientation without a count of turns.
    return Property<glm::quat>(
        t, "DORotateQuaternion", [t] { return t->rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, endValue,
        duration);
}

Tween DOLocalRotateQuaternion(Transform* t, const glm::quat& endValue, float duration)
{
    return Property<glm::quat>(
        t, "DOLocalRotateQuaternion", [t] { return t->localRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); },
        endValue, duration);
}

Tween DOLookAt(Transform* t, const glm::vec3& towards, float duration, AxisConstraint constraint, const glm::vec3& up)
{
    if (!CheckTransform(t, "DOLookAt"))
        return {};
    return Adopt(t, std::make_shared<LookAtTweener>(t, towards, constraint, up, duration), "DOLookAt");
}

// --- punches -----------------------------------------------------------------------------

Tween DOPunchPosition(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity)
{
    return Punch(t, "DOPunchPosition", OffsetKind::Position, punch, duration, vibrato, elasticity);
}

Tween DOPunchScale(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity)
{
    return Punch(t, "DOPunchScale", OffsetKind::Scale, punch, duration, vibrato, elasticity);
}

Tween DOPunchRotation(Transform* t, const glm::vec3& punchDegrees, float duration, int vibrato, float elasticity)
{
    // The punch is an Euler offset in degrees, applied on top of the starting local rotation.
    return Punch(t, "DOPunchRotation", OffsetKind::Rotation, punchDegrees, duration, vibrato, elasticity);
}

// --- shakes ------------------------------------------------------------------------------

Tween DOShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                      bool fadeOut)
{
    return Shake(t, "DOShakePosition", OffsetKind::Position, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut)
{
    // An equal, nonzero strength on all three axes leaves none masked out, so the shake moves in
    // every direction.
    return DOShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(Transform* t, float duration, const glm::vec3& strengthDegrees, int vibrato, float randomness,
                      bool fadeOut)
{
    return Shake(t, "DOShakeRotation", OffsetKind::Rotation, duration, strengthDegrees, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform* t, float duration, float strengthDegrees, int vibrato, float randomness, bool fadeOut)
{
    return DOShakeRotation(t, duration, glm::vec3(strengthDegrees), vibrato, randomness, fadeOut);
}

Tween DOShakeScale(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut)
{
    return Shake(t, "DOShakeScale", OffsetKind::Scale, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut)
{
    return DOShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// --- jumps -------------------------------------------------------------------------------

Tween DOJump(Transform* t, const glm::vec3& endValue, float jumpPower, int numJumps, float duration)
{
    if (!CheckTransform(t, "DOJump"))
        return {};
    // `false` selects world space, so the hop rises along world Y; DOLocalJump rises along the
    // parent's Y instead.
    return Adopt(t, std::make_shared<JumpTweener>(t, false, endValue, jumpPower, numJumps, duration), "DOJump");
}

Tween DOLocalJump(Transform* t, const glm::vec3& endValue, float jumpPower, int numJumps, float duration)
{
    if (!CheckTransform(t, "DOLocalJump"))
        return {};
    return Adopt(t, std::make_shared<JumpTweener>(t, true, endValue, jumpPower, numJumps, duration), "DOLocalJump");
}
