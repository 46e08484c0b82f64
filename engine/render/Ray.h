#pragma once
// A half line: origin and unit direction. Cameras make them from screen points, physics
// casts them.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // A zero direction stays zero: casts along it hit nothing.
    Ray(const glm::vec3& origin_, const glm::vec3& direction_)
        : origin(origin_), direction(glm::length(direction_) > 0.0f ? glm::normalize(direction_) : glm::vec3(0.0f))
    {}
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
