#pragma once
// Base of the collision shapes. A collider takes part in physics while it is enabled and its
// object is active; its layer is the object's layer. It belongs to the nearest Rigidbody on
// its object or an ancestor (`attachedRigidbody`); without one it is static, and it may still
// be moved by its transform (belts carry bags that way), in which case it also starts and
// ends trigger contacts.
//
// The world shape (and its box) is kept while the transform chain above the collider has not
// changed and the body it belongs to while the hierarchy and the registered bodies have not;
// a query right after any change still sees the new place and the new body.
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    Collider();

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger)
    {
        m_isTrigger = trigger;
        Queue();
    }
    // Local centre of the shape.
    const glm::vec3& center() const { return m_center; }
    void SetCenter(const glm::vec3& center)
    {
        m_center = center;
        ShapeChanged();
    }

    int layer() const;
    Rigidbody* attachedRigidbody() const;

    Bounds bounds() const { return worldBounds(); }
    // The shape in world space and its axis-aligned box, brought up to date when read.
    const WorldShape& worldShape() const
    {
        UpdateShape();
        return m_shape;
    }
    const Bounds& worldBounds() const
    {
        UpdateShape();
        return m_bounds;
    }
    // The point of the collider nearest to `position` (the position itself when inside).
    glm::vec3 ClosestPoint(const glm::vec3& position) const;
    // This collider alone; false when the ray starts inside it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Engine side: creation order, which orders contacts and events deterministically.
    uint64_t serial() const { return m_serial; }

    void OnEnable() final;
    void OnDisable() final;
    void OnWorldChanged() final { Queue(); }

    // Engine side: a body was registered, removed or destroyed somewhere, so every collider
    // looks its body up again.
    static void BodiesChanged() { ++s_bodiesVersion; }

protected:
    // The shape for the world placement `w` of the collider's transform.
    virtual WorldShape MakeWorldShape(const Transform::World& w) const = 0;
    // Subclasses call this when their local description changes.
    void ShapeChanged()
    {
        m_shapeValid = false;
        Queue();
    }

private:
    friend class PhysicsSystem;
    void UpdateShape() const;
    // Tells the physics system that registered this collider to look at it again next step.
    void Queue();

    glm::vec3 m_center{0.0f};
    bool m_isTrigger = false;
    uint64_t m_serial;
    mutable const Transform* m_transform = nullptr;
    // The world shape and box, valid for the transform's world version they were made at.
    mutable WorldShape m_shape;
    mutable Bounds m_bounds;
    mutable uint32_t m_shapeVersion = 0;
    mutable bool m_shapeValid = false;
    // The body, valid for the hierarchy and body versions it was looked up at (0: never).
    mutable Rigidbody* m_body = nullptr;
    mutable uint64_t m_bodyHierarchyVersion = 0;
    mutable uint64_t m_bodyBodiesVersion = 0;
    static inline uint64_t s_bodiesVersion = 1;
    // Kept by the physics system between steps.
    WorldShape m_lastShape;
    bool m_registered = false;
    bool m_queued = false;             // in the system's list of colliders to look at again
    PhysicsSystem* m_system = nullptr; // the system it is registered with
    std::size_t m_entryIndex = 0;      // its place in the system's step entries
};
