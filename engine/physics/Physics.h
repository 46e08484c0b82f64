#pragma once
// Scene queries against the colliders of the current scene, and the global settings.
//
// Layer masks are bit masks of layers (engine/scene/Layers.h: `Layers::GetMask({"Article"})`).
// Casts ignore colliders they start inside, as the engine family does. Triggers are hit
// unless the query says otherwise (`QueryTriggerInteraction`). Without a physics system in
// the scene (no collider was ever enabled) nothing is hit.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace Physics {
// Every layer except "Ignore Raycast" (layer 2), the default of the casts.
constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

glm::vec3 gravity();
void SetGravity(const glm::vec3& gravity); // (0, -9.81, 0) by default
// Whether queries using QueryTriggerInteraction::UseGlobal hit triggers (true by default).
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

// Nearest hit along the ray. Both argument orders are accepted.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
             RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Is anything hit at all.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
             uint32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Every hit along the ray, nearest first (one per collider).
std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                                   uint32_t layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                   uint32_t layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// A sphere of `radius` swept from `origin` along `direction`; nearest hit.
bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                uint32_t layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Colliders touching or inside the sphere, in creation order.
std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius, uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
} // namespace Physics
