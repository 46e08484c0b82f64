/*
 * Moves one property from the value it has at startup to a target, through a getter and a setter.
 * Startup reads the getter and fixes both ends, so it has to run before Render; Render then eases
 * the fraction it is given, blends the ends with the Mix overload for T and passes the result to
 * the setter. Offset and Shift supply the arithmetic for relative ends and incremental loops.
 */
#pragma once
// Engine-internal: the tween of one property through a getter and a setter, shared by
// Tweens::To and the Transform creators.
#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/tween/TweenCore.h"

namespace detail {

// Interpolation that lands exactly on both ends.
inline float Mix(float a, float b, float e) { return e == 1.0f ? b : (e == 0.0f ? a : a + (b - a) * e); }
inline int Mix(int a, int b, float e)
{
    // Rounds to the nearest integer, halves away from zero: 3 to 10 at 0.5 gives 3 + lround(3.5) =
    // 7. An e of 0 needs no test, since lround(0) leaves a.
    return e == 1.0f ? b : a + static_cast<int>(std::lround(static_cast<double>(b - a) * e));
}
template <glm::length_t N>
glm::vec<N, float> Mix(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float e)
{
    return e == 1.0f ? b : (e == 0.0f ? a : a + (b - a) * e);
}
inline Color Mix(const Color& a, const Color& b, float e)
{
    return e == 1.0f ? b : (e == 0.0f ? a : Color::LerpUnclamped(a, b, e));
}
inline glm::quat Mix(const glm::quat& a, const glm::quat& b, float e)
{
    // glm::slerp negates one end to take the shorter arc, so without the test an e of 1 could
    // yield -b: the same rotation with other components.
    return e == 1.0f ? b : (e == 0.0f ? a : glm::slerp(a, b, e));
}

inline float Offset(float a, float b) { return a + b; }
inline int Offset(int a, int b) { return a + b; }
template <glm::length_t N>
glm::vec<N, float> Offset(const glm::vec<N, float>& a, const glm::vec<N, float>& b)
{
    return a + b;
}
inline Color Offset(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline glm::quat Offset(const glm::quat& a, const glm::quat& b) { return glm::normalize(a * b); }

// (end - start) * loops, for incremental loops; quaternions do not accumulate.
inline float Shift(float start, float end, int n) { return (end - start) * static_cast<float>(n); }
inline int Shift(int start, int end, int n) { return (end - start) * n; }
template <glm::length_t N>
glm::vec<N, float> Shift(const glm::vec<N, float>& start, const glm::vec<N, float>& end, int n)
{
    return (end - start) * static_cast<float>(n);
}
inline Color Shift(const Color& start, const Color& end, int n)
{
    const float k = static_cast<float>(n);
    return {(end.r - start.r) * k, (end.g - start.g) * k, (end.b - start.b) * k, (end.a - start.a) * k};
}

template <class T>
class ValueTweener : public TweenCore {
public:
    // A negative or NaN duration becomes 0.
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, const T& end, double duration)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_endInput(end),
          m_duration(duration > 0 ? duration : 0.0)
    {}

    double CycleDuration() const override { return m_duration; }

    void Startup() override
    {
        m_start = m_getter();
        // A relative end counts from the start just read: start 3 and input 2 give 5. m_endInput
        // stays untouched, so a repeated Startup works from the new start.
        m_end = relative ? Offset(m_start, m_endInput) : m_endInput;
    }

    void Render(double /*pos*/, double frac, int loopIndex, bool /*fire*/) override
    {
        const float e = EaseAt(frac);
        // Shift has no quaternion overload, so the other branch must not be compiled for that
        // type.
        if constexpr (std::is_same_v<T, glm::quat>) {
            (void)loopIndex;
            m_setter(Mix(m_start, m_end, e));
        } else {
            if (loopType == LoopType::Incremental && loopIndex > 0) {
                // Both ends move by whole spans: for 0 to 10, loop index 2 shifts by 20 and runs
                // from 20 to 30.
                const T shift = Shift(m_start, m_end, loopIndex);
                m_setter(Mix(Offset(m_start, shift), Offset(m_end, shift), e));
            } else {
                m_setter(Mix(m_start, m_end, e));
            }
        }
    }

    const T& StartValue() const { return m_start; }
    const T& EndValue() const { return m_end; }

protected:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_endInput;
    T m_start{};
    T m_end{};
    double m_duration;
};

} // namespace detail
