#pragma once
// A simulated body. Dynamic bodies (the default) fall with gravity, take forces, impulses
// and torques, and are pushed out of the colliders they meet; kinematic bodies move only
// when told (MovePosition / MoveRotation or their transform) and push dynamic ones.
//
// Forces, impulses and torques take effect at the next fixed step, as in the engine family:
// `velocity` read right after AddForce is still the old one. Force and Acceleration act for
// one step; Impulse and VelocityChange change the velocity once. Angular speed is limited to
// `maxAngularVelocity` (7 rad/s by default).
//
// The body simulates the world pose of its own object; colliders on it and on its children
// (down to another body) are its shapes.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit values as in the engine family.
enum RigidbodyConstraints : uint32_t {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

class Rigidbody : public Component {
public:
    float mass() const { return m_mass; }
    // Must be positive; other values are logged and ignored.
    void SetMass(float mass);
    float drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag < 0 ? 0 : drag; }
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = drag < 0 ? 0 : drag; }
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    uint32_t constraints() const { return m_constraints; }
    void SetConstraints(uint32_t constraints) { m_constraints = constraints; }
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float value) { m_maxAngularVelocity = value < 0 ? 0 : value; }

    // World units per second; angular velocity in radians per second about world axes.
    const glm::vec3& velocity() const { return m_velocity; }
    void SetVelocity(const glm::vec3& v) { m_velocity = v; }
    const glm::vec3& angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(const glm::vec3& w) { m_angularVelocity = w; }

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // World pose of the body (its object's transform).
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Moves the body at the next step. A kinematic body gets the velocity of that move, so
    // what rests on it is carried along.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // Principal moments in the body's frame, from its first collider (a solid box or
    // sphere of this mass); a sphere of radius 0.5 without colliders.
    glm::vec3 inertiaTensor() const;

    ~Rigidbody() override;
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsSystem;
    friend class Collider;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    uint32_t m_constraints = RigidbodyConstraintsNone;
    float m_maxAngularVelocity = 7.0f;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};

    // Waiting for the next step.
    glm::vec3 m_force{0.0f};
    glm::vec3 m_acceleration{0.0f};
    glm::vec3 m_impulse{0.0f};
    glm::vec3 m_deltaVelocity{0.0f};
    glm::vec3 m_torque{0.0f};
    glm::vec3 m_angularAcceleration{0.0f};
    glm::vec3 m_angularImpulse{0.0f};
    glm::vec3 m_deltaAngular{0.0f};
    bool m_hasMovePosition = false;
    glm::vec3 m_movePosition{0.0f};
    bool m_hasMoveRotation = false;
    glm::quat m_moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_registered = false;
};
