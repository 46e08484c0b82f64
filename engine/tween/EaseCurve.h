#pragma once
// A keyframed curve used as a custom ease, in the manner of an engine animation curve:
// keys of (time, value, in tangent, out tangent) joined by cubic Hermite segments, held
// flat before the first key and after the last. Unlike the built-in eases it may end
// anywhere (a curve that ends at 0 makes a tween that returns to its start).
#include <vector>

#include "engine/tween/Ease.h"

struct EaseKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class EaseCurve {
public:
    EaseCurve() = default;
    // Keys are sorted by time; keys with the same time keep their order.
    explicit EaseCurve(std::vector<EaseKey> keys);

    static EaseCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static EaseCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

    void AddKey(EaseKey key);
    const std::vector<EaseKey>& keys() const { return m_keys; }
    // An empty curve evaluates to 0.
    float Evaluate(float time) const;
    // The curve as an ease function (a copy: later changes to this curve do not reach it).
    EaseFunction AsEase() const;

private:
    std::vector<EaseKey> m_keys;
};
