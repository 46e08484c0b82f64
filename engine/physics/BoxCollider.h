#pragma once
// A box: local centre and size, carried by the object's rotation and (absolute) scale.
#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return m_size; }
    void SetSize(const glm::vec3& size)
    {
        m_size = size;
        ShapeChanged();
    }

protected:
    WorldShape MakeWorldShape(const Transform::World& w) const override;

private:
    glm::vec3 m_size{1.0f};
};
