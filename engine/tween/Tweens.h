#pragma once
// The tween library's entry points, acting on the current scene's TweenManager.
//
//   Tweens::To(getter, setter, end, duration)   a tween of any float, int, glm::vec2,
//                                               glm::vec3, glm::vec4, Color or glm::quat
//                                               property (the getter's type decides)
//   Tweens::Float(from, to, duration, onValue)  a free-standing value
//   Tweens::DelayedCall(delay, callback)        a callback after some seconds
//   Tweens::Sequence()                          an empty sequence (see Sequence.h)
//   Tweens::KillTweensOf(target, complete)      kill by target (SetTarget), nested ones too
//   Tweens::KillAll / IsTweening / ActiveCount
//   Tweens::SetDefaultEase / SetDefaultAutoKill / SetDefaultLoopType   (for new tweens)
//
// Helpers of other layers (UI images, canvas groups, materials) build their DOFade,
// DOColor, DOFillAmount... on To() and SetTarget(object), so kill by target reaches them:
//
//   Tween DOFade(Image* image, float alpha, float duration)
//   {
//       return Tweens::To([image] { return image->color().a; },
//                         [image](float a) { image->SetColor(image->color().WithAlpha(a)); },
//                         alpha, duration).SetTarget(image);
//   }
//
// The Transform creators (DOMove, DOScale, DOPunchScale, DOJump, ...) are in
// TransformTweens.h.
#include <functional>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace detail {
Tween MakeTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween MakeTo(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
Tween MakeTo(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end, float duration);
Tween MakeTo(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end, float duration);
Tween MakeTo(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end, float duration);
Tween MakeTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// Quaternions take the shortest way (spherical interpolation).
Tween MakeTo(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end, float duration);

template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
                                   std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                                   std::is_same_v<T, Color> || std::is_same_v<T, glm::quat>;
} // namespace detail

namespace Tweens {

// Tweens the property read by `getter` and written by `setter` to `endValue`. The start
// value is read when the tween starts; the tween has no target until SetTarget.
template <class Getter, class Setter>
Tween To(Getter&& getter, Setter&& setter, const std::decay_t<std::invoke_result_t<Getter&>>& endValue, float duration)
{
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(detail::kTweenable<T>,
                  "Tweens::To handles float, int, glm::vec2/3/4, Color and glm::quat properties");
    return detail::MakeTo(std::function<T()>(std::forward<Getter>(getter)),
                          std::function<void(T)>(std::forward<Setter>(setter)), endValue, duration);
}

// A value going from `from` to `to`, handed to `onValue` at every step.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `callback` after `delay` seconds (of unscaled time when `unscaled`).
Tween DelayedCall(float delay, TweenCallback callback, bool unscaled = false);
::Sequence Sequence();

int KillTweensOf(const void* target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const void* target);
std::size_t ActiveCount();

// Defaults for tweens created from now on (sequences always default to Linear).
void SetDefaultEase(Ease ease);
Ease DefaultEase();
void SetDefaultAutoKill(bool autoKill);
bool DefaultAutoKill();
void SetDefaultLoopType(LoopType type);
LoopType DefaultLoopType();

} // namespace Tweens

// The familiar spelling of Tweens::KillTweensOf.
inline int DOKill(const void* target, bool complete = false) { return Tweens::KillTweensOf(target, complete); }
