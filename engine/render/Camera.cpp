/*
 * Turns a camera's settings and its object's pose into matrices and into conversions between
 * world, viewport and screen points. Screen conversions go through the viewport: pixelRect
 * supplies the rectangle in target pixels, and the world/viewport pair does the projection and its
 * inverse. Derived values are computed on each call, so they follow the current transform, target
 * and settings. Enabling and disabling registers the camera with the scene's RenderSystem, which
 * main and allCameras ask for the live cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenSize.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
constexpr float kTiny = 1e-6f;
} // namespace

Camera* Camera::main()
{
    Scene* scene = Scene::Current();
    if (!scene)
        return nullptr;
    if (RenderSystem* system = scene->GetSystem<RenderSystem>())
        if (Camera* camera = system->MainCamera())
            return camera;
    // While a scene is being built, creation hooks run before any camera is enabled; the
    // camera that is about to be live counts already, as in the engine family.
    for (Camera* camera : scene->FindObjectsOfType<Camera>(false))
        if (camera->enabled() && !camera->gameObject()->IsInert() && !camera->gameObject()->IsMarkedForDestroy() &&
            camera->gameObject()->CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras()
{
    Scene* scene = Scene::Current();
    RenderSystem* system = scene ? scene->GetSystem<RenderSystem>() : nullptr;
    return system ? system->CamerasByDepth() : std::vector<Camera*>{};
}

void Camera::OnEnable()
{
    if (auto* system = RenderSystem::Of(scene()))
        system->Add(this);
}

void Camera::OnDisable()
{
    if (auto* system = scene() ? scene()->GetSystem<RenderSystem>() : nullptr)
        system->Remove(this);
}

void Camera::SetFieldOfView(float degrees)
{
    // std::clamp would let NaN through, since its comparisons with NaN are false, so non-finite
    // values are refused before it.
    if (!std::isfinite(degrees)) {
        Log::Error("Camera '" + name() + "': field of view is not a number; kept " + std::to_string(m_fieldOfView));
        return;
    }
    m_fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float distance)
{
    // A near plane at or past the far one pushes the far plane out: near 1500 with far 1000 gives
    // far 1500.01. SetFarClipPlane in turn clamps against the current near, so when setting both,
    // set near first.
    m_near = std::max(distance, 0.001f);
    if (m_far <= m_near)
        m_far = m_near + 0.01f;
}

void Camera::SetFarClipPlane(float distance) { m_far = std::max(distance, m_near + 0.01f); }

// WorldToViewportPoint divides by the size, so zero becomes kTiny; the sign is dropped.
void Camera::SetOrthographicSize(float size) { m_orthographicSize = std::max(std::fabs(size), kTiny); }

void Camera::SetRect(const glm::vec4& rect)
{
    // Keep the rectangle inside the target, as the engine family does.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Both edges are clamped before the width is taken, so the part outside is cut off rather than
    // shifted: x -0.25 with width 1 becomes x 0, width 0.75.
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    m_rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

glm::vec2 Camera::TargetSize() const
{
    if (m_targetTexture)
        return {static_cast<float>(m_targetTexture->width()), static_cast<float>(m_targetTexture->height())};
    return {static_cast<float>(ScreenSize::Width()), static_cast<float>(ScreenSize::Height())};
}

glm::vec4 Camera::pixelRect() const
{
    const glm::vec2 size = TargetSize();
    return {m_rect.x * size.x, m_rect.y * size.y, m_rect.z * size.x, m_rect.w * size.y};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }

float Camera::aspect() const
{
    const glm::vec4 r = pixelRect();
    // A rectangle without height has no ratio; 1 keeps the projection finite.
    return r.w > kTiny ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const
{
    // The object's scale is left out, so scaling it does not distort the view.
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    // The flip is applied after the inverse and turns +Z forward into the -Z view direction: a
    // point 5 units ahead ends at z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const
{
    const float a = aspect();
    if (m_orthographic)
        return glm::ortho(-m_orthographicSize * a, m_orthographicSize * a, -m_orthographicSize, m_orthographicSize,
                          m_near, m_far);
    return glm::perspective(m_fieldOfView * kDeg, a, m_near, m_far);
}

glm::vec3 Camera::WorldToCamera(const glm::vec3& world) const
{
    return glm::inverse(transform()->rotation()) * (world - transform()->position());
}

glm::vec3 Camera::CameraToWorld(const glm::vec3& local) const
{
    return transform()->position() + transform()->rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    const glm::vec3 c = WorldToCamera(world);
    const float a = aspect();
    if (m_orthographic)
        return {0.5f + 0.5f * c.x / (m_orthographicSize * a), 0.5f + 0.5f * c.y / m_orthographicSize, c.z};
    // With a 90 degree field of view tanHalf is 1, so at aspect 1 a point at x = 10, z = 10 lands
    // on the right edge, 0.5 + 0.5 = 1. Behind the camera z is negative and mirrors x and y; the
    // returned z keeps its sign so callers can tell.
    const float tanHalf = std::tan(0.5f * m_fieldOfView * kDeg);
    // A point in the camera's own plane has no projection; nudge it off the plane.
    const float z = std::fabs(c.z) < kTiny ? (c.z < 0 ? -kTiny : kTiny) : c.z;
    return {0.5f + 0.5f * c.x / (z * tanHalf * a), 0.5f + 0.5f * c.y / (z * tanHalf), c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const
{
    const float a = aspect();
    const float nx = 2.0f * v.x - 1.0f, ny = 2.0f * v.y - 1.0f;
    if (m_orthographic)
        return CameraToWorld({nx * m_orthographicSize * a, ny * m_orthographicSize, v.z});
    const float tanHalf = std::tan(0.5f * m_fieldOfView * kDeg);
    return CameraToWorld({nx * v.z * tanHalf * a, ny * v.z * tanHalf, v.z});
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const
{
    const glm::vec4 r = pixelRect();
    return {r.z > kTiny ? (s.x - r.x) / r.z : 0.0f, r.w > kTiny ? (s.y - r.y) / r.w : 0.0f, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const
{
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const
{
    const glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, m_near});
    if (m_orthographic)
        return Ray(origin, transform()->forward());
    // The near plane is kept at least 0.001 away, so the direction from the camera to this point
    // is not zero.
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const
{
    const glm::vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}
