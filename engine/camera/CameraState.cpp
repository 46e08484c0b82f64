/*
 * Blends camera poses and lenses field by field. The pose blend limits its parameter first and
 * hands that limited value to the lens blend, so pose and lens move in step.
 */
#include "engine/camera/CameraState.h"

#include "engine/scene/Transform.h"

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t)
{
    LensSettings out;
    out.fieldOfView = Math::Lerp(a.fieldOfView, b.fieldOfView, t);
    out.orthographicSize = Math::Lerp(a.orthographicSize, b.orthographicSize, t);
    out.nearClipPlane = Math::Lerp(a.nearClipPlane, b.nearClipPlane, t);
    out.farClipPlane = Math::Lerp(a.farClipPlane, b.farClipPlane, t);
    out.dutch = Math::Lerp(a.dutch, b.dutch, t);
    return out;
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t)
{
    // Clamped before use: an overshooting t such as 1.2 becomes 1 and gives b's position instead
    // of running past it.
    t = Math::Clamp01(t);
    CameraState out;
    out.position = a.position + (b.position - a.position) * t;
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t)); // glm takes the short arc
    out.lens = LensSettings::Lerp(a.lens, b.lens, t);
    return out;
}
