#pragma once
// Easing functions: the standard Penner set plus custom functions and curves.
//
// Every built-in ease maps 0 to 0 and 1 to 1 exactly; Back and Elastic overshoot in
// between. The default ease of new tweens is OutQuad (Tweens::SetDefaultEase changes it);
// sequences default to Linear, their ease warps the whole timeline.
#include <functional>

enum class Ease {
    Unset, // "use the default"
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A custom ease: normalised time in [0, 1] to eased progress (1 is the end value).
using EaseFunction = std::function<float(float)>;

namespace Easing {
inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshoot` is the Back overshoot (default 1.70158) or the Elastic amplitude (values
// below 1 count as 1); `period` is the Elastic period (0: 0.3, or 0.45 for InOutElastic).
// A negative `overshoot` means "the default of that ease".
float Evaluate(Ease ease, float t, float overshoot = -1.0f, float period = 0.0f);
const char* Name(Ease ease);
} // namespace Easing
