#pragma once
// A sphere: local centre and radius; the radius grows with the largest axis of the object's
// (absolute) scale.
#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius)
    {
        m_radius = radius;
        ShapeChanged();
    }

protected:
    WorldShape MakeWorldShape(const Transform::World& w) const override;

private:
    float m_radius = 0.5f;
};
