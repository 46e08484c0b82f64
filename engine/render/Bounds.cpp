/*
 * Growing and point queries work on the min and max corners derived from centre and extents, while
 * Transformed works on centre and extents directly.
 */
#include "engine/render/Bounds.h"

#include <cmath>
#include <glm/common.hpp>

// A default box already holds the origin: adding (4,0,0) gives centre 2, extent 2 on x.
void Bounds::Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }

bool Bounds::Contains(const glm::vec3& p) const
{
    const glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& point) const { return glm::clamp(point, min(), max()); }

Bounds Bounds::Transformed(const glm::mat4& m) const
{
    // Centre moves with the matrix; the new extents are the absolute matrix applied to the old.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    // glm indexes column first; without fabs, negative terms would shrink the box. A quarter turn
    // about z takes extents (1,2,3) to (2,1,3).
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            e[row] += std::fabs(m[col][row]) * extents[col];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}
