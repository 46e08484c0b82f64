/*
 * Maps an ease id and a normalised time to eased progress. Evaluate settles both ends first, then
 * resolves the overshoot, amplitude and period defaults, then picks one formula; the file-local
 * helpers hold the formulas that are shared or too long for a single case. Nothing is stored
 * between calls, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolic arcs that meet at the value 1. Since n1 is d1 squared, the first arc reaches
// exactly 1 at t = 1/d1. For t = 0.5 the second arc applies: t becomes about -0.045 and the result
// is 0.7656.
float OutBounce(float t)
{
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1 / d1)
        return n1 * t * t;
    if (t < 2 / d1) {
        // Centres the arc on its lowest point. Its half width is 0.5/d1, which adds 0.25 at either
        // edge, so the 0.75 floor meets its neighbours at 1. The later arcs follow the same
        // pattern with halved widths.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Penner's elastic with amplitude a (>= 1) and period p.
float OutElastic(float t, float a, float p)
{
    // Phase shift that makes the sine equal -1/a at t = 0, so the curve starts at 0. asin needs
    // 1/a <= 1, hence the limit on a. With a = 1 and p = 0.3, s is 0.075.
    const float s = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}
float InElastic(float t, float a, float p)
{
    const float s = p / (2 * kPi) * std::asin(1 / a);
    // Counts time back from the end, so the envelope grows towards 1 and the phase shift now makes
    // the value exactly 1 at the end.
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}
float InOutElastic(float t, float a, float p)
{
    const float s = p / (2 * kPi) * std::asin(1 / a);
    // Remaps time to -1..1 so that each half uses its own envelope. Both formulas give 0.5 at the
    // middle, which keeps the join continuous.
    t = t * 2 - 1;
    if (t < 0)
        return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

// The factor 2^(n-1) brings the first half to 0.5 at t = 0.5 for every n, where the mirrored
// second half takes over. With n = 2, t = 0.75 gives 1 - 0.25/2 = 0.875.
float InOutPow(float t, float n)
{
    return t < 0.5f ? std::pow(2.0f, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}
} // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period)
{
    // The ends are answered before any formula runs because some formulas only come close: InExpo
    // would give 2^-10 at t = 0. Times outside the range are clamped by the same tests.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // One argument serves two families. Back accepts 0 as no overshoot and replaces only
    // negatives, while Elastic raises everything below 1, including the negative default, to 1.
    const float back = overshoot < 0 ? kDefaultOvershoot : overshoot;
    const float amplitude = overshoot < 1 ? 1.0f : overshoot;
    switch (ease) {
    case Ease::Unset:
    case Ease::OutQuad: return t * (2 - t);
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (back + 1) * u * u * u + back * u * u;
    }
    case Ease::InOutBack: {
        // Whatever c is, both halves evaluate to 0.5 at t = 0.5, so changing the overshoot cannot
        // open a gap there.
        const float c = back * 1.525f;
        return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: return InElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: return InOutElastic(t, amplitude, period > 0 ? period : 0.45f);
    // The other bounces reuse OutBounce by reversing time and value: InBounce at 0.5 is 1 - 0.7656
    // = 0.2344.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

// Returns string literals, so the caller never frees the result; a value outside the enumerators
// gives "?" rather than null.
const char* Easing::Name(Ease ease)
{
    switch (ease) {
    case Ease::Unset: return "Unset";
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InQuint: return "InQuint";
    case Ease::OutQuint: return "OutQuint";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
    }
    return "?";
}
