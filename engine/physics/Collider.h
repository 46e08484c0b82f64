#pragma once
// Base of the collision shapes. A collider takes part in physics while it is enabled and its
// object is active; its layer is the object's layer. It belongs to the nearest Rigidbody on
// its object or an ancestor (`attachedRigidbody`); without one it is static, and it may still
// be moved by its transform (belts carry bags that way), in which case it also starts and
// ends trigger contacts.
//
// Shapes read the transform every time they are asked, so a query right after a transform
// change sees the new place.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

class Rigidbody;

class Collider : public Component {
public:
    Collider();

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    // Local centre of the shape.
    const glm::vec3& center() const { return m_center; }
    void SetCenter(const glm::vec3& center) { m_center = center; }

    int layer() const;
    Rigidbody* attachedRigidbody() const;

    Bounds bounds() const { return worldShape().Aabb(); }
    // The point of the collider nearest to `position` (the position itself when inside).
    glm::vec3 ClosestPoint(const glm::vec3& position) const;
    // This collider alone; false when the ray starts inside it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    virtual WorldShape worldShape() const = 0;

    // Engine side: creation order, which orders contacts and events deterministically.
    uint64_t serial() const { return m_serial; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsSystem;
    glm::vec3 m_center{0.0f};
    bool m_isTrigger = false;
    uint64_t m_serial;
    // Kept by the physics system between steps.
    WorldShape m_lastShape;
    bool m_registered = false;
};
