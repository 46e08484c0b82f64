#pragma once
// World-space collision shapes and the geometry the physics system and the queries share.
// Colliders turn their local description (centre, size or radius) and their object's
// transform into a WorldShape; nothing here knows about components.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/render/Bounds.h"

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // boxes only
    glm::vec3 halfExtents{0.0f};                // boxes only
    float radius = 0.0f;                        // spheres only

    Bounds Aabb() const;
    bool SameAs(const WorldShape& other, float tolerance) const;
};

namespace Geometry {
// The point of the shape nearest to `point`; `point` itself when it is inside.
glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& point);
float Distance(const WorldShape& shape, const glm::vec3& point);

struct Penetration {
    glm::vec3 normal; // unit, from b towards a: moving a by normal * depth separates them
    float depth;      // > 0
};
std::optional<Penetration> Penetrate(const WorldShape& a, const WorldShape& b);
bool Overlap(const WorldShape& a, const WorldShape& b);

struct CastHit {
    float distance;   // along the (unit) direction
    glm::vec3 point;  // on the shape's surface
    glm::vec3 normal; // surface normal at the point
};
// `direction` is a unit vector. As in the engine family, a cast that starts inside the shape
// (or, for a sphere, already overlapping it) does not hit it.
std::optional<CastHit> Raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                               float maxDistance);
std::optional<CastHit> SphereCast(const WorldShape& shape, const glm::vec3& origin, float radius,
                                  const glm::vec3& direction, float maxDistance);
} // namespace Geometry
