#pragma once
// Tween creators for a Transform. Each one makes the transform the tween's target (so
// DOKill(transform) / Tweens::KillTweensOf(transform) reaches it) and drops the tween once
// the transform's game object is destroyed. A null transform logs an error and answers a
// dead handle. Start values are read when the tween starts.
//
//   moves       DOMove, DOMoveX/Y/Z (world), DOLocalMove, DOLocalMoveX/Y/Z
//   scales      DOScale (vector or uniform), DOScaleX/Y/Z (local scale)
//   rotations   DORotate / DOLocalRotate (Euler degrees, RotateMode),
//               DORotateQuaternion / DOLocalRotateQuaternion (shortest way), DOLookAt
//   punches     DOPunchPosition, DOPunchScale, DOPunchRotation: out by the punch and back,
//               vibrating, ending exactly where they started (local values)
//   shakes      DOShakePosition, DOShakeRotation, DOShakeScale: random offsets around the
//               start (deterministic per scene), ending exactly where they started
//   jumps       DOJump / DOLocalJump: to a point in `numJumps` arcs of height `jumpPower`
//
// The Axis variants tween one component and leave the others free to change meanwhile.
// SetRelative makes the end value an offset from the start.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/Tweens.h"

class Transform;

enum class RotateMode {
    Fast,          // the shortest way to the end rotation (never more than 180 degrees)
    FastBeyond360, // Euler angles interpolated as numbers: (0, 0, 720) turns twice
    LocalAxisAdd,  // adds the angles about the object's own axes (relative by nature)
    WorldAxisAdd,  // adds the angles about the axes of the tweened space
};

// Axes DOLookAt may turn about: None turns freely; Y keeps the object upright.
enum class AxisConstraint { None, X, Y, Z };

Tween DOMove(Transform* transform, const glm::vec3& endValue, float duration);
Tween DOMoveX(Transform* transform, float endValue, float duration);
Tween DOMoveY(Transform* transform, float endValue, float duration);
Tween DOMoveZ(Transform* transform, float endValue, float duration);
Tween DOLocalMove(Transform* transform, const glm::vec3& endValue, float duration);
Tween DOLocalMoveX(Transform* transform, float endValue, float duration);
Tween DOLocalMoveY(Transform* transform, float endValue, float duration);
Tween DOLocalMoveZ(Transform* transform, float endValue, float duration);

Tween DOScale(Transform* transform, const glm::vec3& endValue, float duration);
Tween DOScale(Transform* transform, float endValue, float duration);
Tween DOScaleX(Transform* transform, float endValue, float duration);
Tween DOScaleY(Transform* transform, float endValue, float duration);
Tween DOScaleZ(Transform* transform, float endValue, float duration);

Tween DORotate(Transform* transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, const glm::vec3& eulerDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* transform, const glm::quat& endValue, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, const glm::quat& endValue, float duration);
// Turns the forward axis towards the world point `towards` (read at the start).
Tween DOLookAt(Transform* transform, const glm::vec3& towards, float duration,
               AxisConstraint constraint = AxisConstraint::None, const glm::vec3& up = {0, 1, 0});

// `vibrato`: how many times it swings back and forth; `elasticity` in [0, 1]: how far the
// swings past the start go (0: it only falls back to the start).
Tween DOPunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchRotation(Transform* transform, const glm::vec3& punchDegrees, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// `vibrato`: shakes per second; `randomness` in degrees [0, 180]: how far each shake's
// direction strays from the opposite of the previous one; `fadeOut`: the strength falls
// to 0 by the end.
Tween DOShakePosition(Transform* transform, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform* transform, float duration, const glm::vec3& strengthDegrees, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform* transform, float duration, float strengthDegrees = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform* transform, float duration, const glm::vec3& strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

// The ease applies to the whole jump (its horizontal progress and the arcs alike).
Tween DOJump(Transform* transform, const glm::vec3& endValue, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* transform, const glm::vec3& endValue, float jumpPower, int numJumps, float duration);
