#pragma once
// Axis-aligned box in world (or local) space: centre and extents (half size), as the engine
// family's Bounds. Renderers and colliders report their world bounds with it.
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& center_, const glm::vec3& size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max)
    {
        return Bounds((min + max) * 0.5f, max - min);
    }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max) { *this = FromMinMax(min, max); }

    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
    bool Contains(const glm::vec3& point) const;
    bool Intersects(const Bounds& o) const
    {
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y &&
               std::fabs(center.z - o.center.z) <= extents.z + o.extents.z;
    }
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    // The axis-aligned box around this box carried by `matrix` (a local-to-world matrix).
    Bounds Transformed(const glm::mat4& matrix) const;
};
