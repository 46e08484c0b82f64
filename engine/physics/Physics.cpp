/*
 * Passes scene queries on to the physics system of the current scene, looked up afresh on each
 * call, and holds the gravity and trigger settings. The overloads differ in argument order, in
 * taking a Ray or in whether they report the hit, and each ends in one call to the system. With no
 * current scene or no system the answer is false or an empty list, and a hit passed in is left
 * untouched. The settings are globals, so they outlast a change of scene.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"

namespace {
// Read at the start of each physics step, so a new value acts from the next step on, and only on
// bodies that use gravity.
glm::vec3 g_gravity{0.0f, -9.81f, 0.0f};
bool g_queriesHitTriggers = true;

// Finds the system but does not add one, so a query leaves the scene as it was.
const PhysicsSystem* System()
{
    Scene* scene = Scene::Current();
    return scene ? scene->GetSystem<PhysicsSystem>() : nullptr;
}
} // namespace

namespace Physics {
glm::vec3 gravity() { return g_gravity; }
void SetGravity(const glm::vec3& gravity) { g_gravity = gravity; }
bool queriesHitTriggers() { return g_queriesHitTriggers; }
void SetQueriesHitTriggers(bool hit) { g_queriesHitTriggers = hit; }

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers)
{
    const PhysicsSystem* s = System();
    return s && s->Raycast(ray, maxDistance, layerMask, triggers, &hit);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
             RaycastHit& hit, QueryTriggerInteraction triggers)
{
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers)
{
    const PhysicsSystem* s = System();
    // The null hit means that only the yes or no is wanted; the system still goes through its
    // colliders for the nearest.
    return s && s->Raycast(Ray(origin, direction), maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                   QueryTriggerInteraction triggers)
{
    const PhysicsSystem* s = System();
    return s ? s->RaycastAll(ray, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                QueryTriggerInteraction triggers)
{
    const PhysicsSystem* s = System();
    return s && s->SphereCast(ray, radius, maxDistance, layerMask, triggers, &hit);
}

bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius, uint32_t layerMask,
                                     QueryTriggerInteraction triggers)
{
    const PhysicsSystem* s = System();
    return s ? s->OverlapSphere(position, radius, layerMask, triggers) : std::vector<Collider*>{};
}
} // namespace Physics
