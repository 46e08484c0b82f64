/*
 * Builds and samples a cubic Hermite curve. The constructor and AddKey keep the keys sorted by
 * time, which the binary search in Evaluate depends on.
 */
#include "engine/tween/EaseCurve.h"

#include <algorithm>

EaseCurve::EaseCurve(std::vector<EaseKey> keys) : m_keys(std::move(keys))
{
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Tangents equal to the chord's slope make the cubic a straight line; equal times take slope 0
    // to avoid dividing by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return EaseCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

EaseCurve EaseCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return EaseCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void EaseCurve::AddKey(EaseKey key)
{
    // upper_bound places a new key after existing ones with the same time.
    const auto at =
        std::upper_bound(m_keys.begin(), m_keys.end(), key.time, [](float t, const EaseKey& k) { return t < k.time; });
    m_keys.insert(at, key);
}

float EaseCurve::Evaluate(float time) const
{
    if (m_keys.empty())
        return 0;
    if (time <= m_keys.front().time)
        return m_keys.front().value;
    if (time >= m_keys.back().time)
        return m_keys.back().value;
    // The end checks leave time strictly inside the range, so next has a key before it and is
    // never end().
    const auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const EaseKey& k) { return t < k.time; });
    const EaseKey& b = *next;
    const EaseKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0)
        return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so span scales them to the segment. EaseInOut's
    // defaults give 0.15625 at time 0.25.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

EaseFunction EaseCurve::AsEase() const
{
    return [curve = *this](float t) { return curve.Evaluate(t); };
}
