/*
 * Turns a screen point into a pointer hit by picking a camera, checking the point against its
 * viewport, casting a ray into the physics scene and repacking the nearest hit. It is listed with
 * the scene's event system from enable to disable.
 */
#include "engine/physics/PhysicsRaycaster.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void PhysicsRaycaster::SetEventCamera(Camera* camera) { m_camera = camera; }

Camera* PhysicsRaycaster::eventCamera() const
{
    if (Camera* c = m_camera.get())
        return c;
    if (Camera* own = GetComponent<Camera>(); own && own->isActiveAndEnabled())
        return own;
    return Camera::main();
}

std::optional<PointerHit> PhysicsRaycaster::Raycast(glm::vec2 screen)
{
    Camera* camera = eventCamera();
    if (!camera || !camera->isActiveAndEnabled())
        return std::nullopt;
    const glm::vec4 r = camera->pixelRect();
    if (screen.x < r.x || screen.y < r.y || screen.x > r.x + r.z || screen.y > r.y + r.w)
        return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screen);
    // From the near plane to the far plane along the ray.
    const float along = glm::dot(ray.direction, camera->transform()->forward());
    // The clip distances are measured along the camera's forward axis, so a slanted ray needs more
    // length: near 1, far 101 and along 0.5 give 200. A ray almost at right angles to forward uses
    // the far distance instead of dividing by nearly zero.
    const float maxDistance =
        along > 1e-6f ? (camera->farClipPlane() - camera->nearClipPlane()) / along : camera->farClipPlane();
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, camera->cullingMask() & m_eventMask,
                          m_hitTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore))
        return std::nullopt;
    PointerHit out;
    out.gameObject = hit.gameObject();
    // Negated so that nearer hits get larger values.
    out.sortingValue = -hit.distance;
    out.distance = hit.distance;
    out.worldPosition = hit.point;
    out.module = this;
    return out;
}

void PhysicsRaycaster::OnEnable()
{
    if (Scene* s = scene())
        InputSystem::For(*s)->eventSystem().AddRaycaster(this);
}

void PhysicsRaycaster::OnDisable()
{
    if (InputSystem* input = InputSystem::Find(scene()))
        input->eventSystem().RemoveRaycaster(this);
}
