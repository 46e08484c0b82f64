/*
 * Holds the state of a simulated body and queues what callers ask of it until the physics step.
 * Force and torque calls add to one accumulator per mode, and move calls store a target with a
 * flag, so none of them touches the velocity or the transform at once. Position and rotation are
 * not kept here: they are read from and written straight to the object's transform. Enabling and
 * disabling add the body to the scene's PhysicsSystem and remove it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void Rigidbody::SetMass(float mass)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with zero and negative values; infinity needs the second test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody '" + name() + "': mass " + std::to_string(mass) + " is not positive; kept " +
                   std::to_string(m_mass));
        return;
    }
    m_mass = mass;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (kinematic == m_isKinematic)
        return;
    m_isKinematic = kinematic;
    if (kinematic) {
        m_velocity = glm::vec3(0.0f);
        m_angularVelocity = glm::vec3(0.0f);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    switch (mode) {
    case ForceMode::Force: m_force += force; break;
    case ForceMode::Acceleration: m_acceleration += force; break;
    case ForceMode::Impulse: m_impulse += force; break;
    case ForceMode::VelocityChange: m_deltaVelocity += force; break;
    }
}

// The world direction is fixed with the rotation at the time of the call; turning the body before
// the step does not turn the queued force.
void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode)
{
    switch (mode) {
    case ForceMode::Force: m_torque += torque; break;
    case ForceMode::Acceleration: m_angularAcceleration += torque; break;
    case ForceMode::Impulse: m_angularImpulse += torque; break;
    case ForceMode::VelocityChange: m_deltaAngular += torque; break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

glm::vec3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(const glm::vec3& position) { transform()->SetPosition(position); }
glm::quat Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(const glm::quat& rotation) { transform()->SetRotation(rotation); }

void Rigidbody::MovePosition(const glm::vec3& position)
{
    // The flag marks a pending target, since any position, the origin included, is a valid one. A
    // second call before the step replaces the first.
    m_hasMovePosition = true;
    m_movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation)
{
    m_hasMoveRotation = true;
    m_moveRotation = rotation;
}

glm::vec3 Rigidbody::inertiaTensor() const
{
    // Only the first collider found counts; further ones add nothing to the result.
    const Collider* first = gameObject()->GetComponentInChildren<Collider>(false);
    glm::vec3 inertia;
    if (first && !first->isTrigger()) {
        const WorldShape s = first->worldShape();
        if (s.kind == WorldShape::Kind::Sphere) {
            inertia = glm::vec3(0.4f * m_mass * s.radius * s.radius);
        } else {
            const glm::vec3 h2 = s.halfExtents * s.halfExtents;
            // A solid box has m/12 times the sum of two squared full sides, which is m/3 with half
            // extents. Mass 1 and half extents of 0.5 give 1/3 * (0.25 + 0.25), about 0.167 per
            // axis.
            inertia = m_mass / 3.0f * glm::vec3(h2.y + h2.z, h2.x + h2.z, h2.x + h2.y);
        }
    } else {
        // 0.25 is the radius 0.5 squared, so mass 1 gives 0.1 per axis. A trigger as first
        // collider ends here too.
        inertia = glm::vec3(0.4f * m_mass * 0.25f);
    }
    // Flat or tiny shapes would spin without bound.
    return glm::max(inertia, glm::vec3(1e-4f * m_mass));
}

void Rigidbody::OnEnable()
{
    if (auto* system = PhysicsSystem::Of(scene()))
        system->Add(this);
}

Rigidbody::~Rigidbody() { Collider::BodiesChanged(); }

void Rigidbody::OnDisable()
{
    // The scene may be null here. An existing system is looked up instead of going through Of as
    // OnEnable does.
    if (auto* system = scene() ? scene()->GetSystem<PhysicsSystem>() : nullptr)
        system->Remove(this);
}
