/*
 * Gives the colliders their world shape, their owning body and their registration with the physics
 * system. Shape and body are worked out when read and kept until the version numbers they were
 * made at go out of date, so reads between changes are cheap. Enabling adds the collider to the
 * scene's system; while it is registered, changes queue it there so that the next step looks at it
 * again.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
uint64_t g_nextSerial = 1;
} // namespace

Collider::Collider() : m_serial(g_nextSerial++) {}

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Rigidbody* Collider::attachedRigidbody() const
{
    const uint64_t hierarchy = GameObject::hierarchyVersion();
    // Both versions must match: the first catches a changed hierarchy, the second a body
    // registered or removed. A null result is kept too, so static colliders do not climb their
    // parents on every call.
    if (m_bodyHierarchyVersion == hierarchy && m_bodyBodiesVersion == s_bodiesVersion)
        return m_body;
    m_body = nullptr;
    for (const GameObject* o = gameObject(); o && !m_body; o = o->parent())
        m_body = o->GetComponentIf<Rigidbody>([](const Rigidbody& b) { return b.m_registered; });
    m_bodyHierarchyVersion = hierarchy;
    m_bodyBodiesVersion = s_bodiesVersion;
    return m_body;
}

void Collider::UpdateShape() const
{
    if (!m_transform)
        m_transform = transform(); // a component never changes objects
    const Transform* t = m_transform;
    const uint32_t version = t->worldVersion();
    if (m_shapeValid && m_shapeVersion == version)
        return;
    m_shape = MakeWorldShape(t->world());
    m_bounds = m_shape.Aabb();
    m_shapeVersion = version;
    m_shapeValid = true;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const
{
    return Geometry::ClosestPoint(worldShape(), position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const
{
    if (glm::length(ray.direction) <= 0.0f)
        return false;
    auto cast = Geometry::Raycast(worldShape(), ray.origin, ray.direction, maxDistance);
    if (!cast)
        return false;
    hit = RaycastHit{cast->point, cast->normal, cast->distance, const_cast<Collider*>(this)};
    return true;
}

void Collider::Queue()
{
    // The flag keeps a collider in the list once, however often it changes between steps.
    if (m_system && !m_queued) {
        m_queued = true;
        m_system->m_queued.push_back(this);
    }
}

void Collider::OnEnable()
{
    if (auto* system = PhysicsSystem::Of(scene()))
        system->Add(this);
}

void Collider::OnDisable()
{
    // Looks the system up without creating one, unlike PhysicsSystem::Of in OnEnable.
    if (auto* system = scene() ? scene()->GetSystem<PhysicsSystem>() : nullptr)
        system->Remove(this);
}

WorldShape BoxCollider::MakeWorldShape(const Transform::World& w) const
{
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = glm::vec3(w.matrix * glm::vec4(center(), 1.0f));
    s.rotation = w.rotation;
    // A size of 2 with a scale of -3 gives a half extent of 3; abs keeps mirrored objects from
    // having negative extents.
    s.halfExtents = glm::abs(m_size * w.scale) * 0.5f;
    return s;
}

WorldShape SphereCollider::MakeWorldShape(const Transform::World& w) const
{
    const glm::vec3 scale = glm::abs(w.scale);
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = glm::vec3(w.matrix * glm::vec4(center(), 1.0f));
    // The largest axis counts, as a sphere cannot stretch: radius 0.5 at scale (1, 2, 3) gives
    // 1.5.
    s.radius = std::fabs(m_radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
