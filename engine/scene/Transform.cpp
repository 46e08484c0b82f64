/*
 * Derives world placement from local position, rotation and scale, and holds the angle and
 * rotation math this needs. Hierarchy questions go to the owning GameObject. World values are
 * cached: InvalidateWorld drops them down the tree, and UpdateWorld rebuilds them on the next
 * read, parents first. World setters convert into the parent's space and store local values.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/GameObject.h"

namespace Math {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
float Wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    // fmod keeps the sign, so -30 becomes 330. A tiny negative such as -0.00001 would end just
    // under 360, and is snapped to 0 here.
    if (d >= 359.9999f)
        d = 0;
    return d;
}
} // namespace

glm::quat Euler(const glm::vec3& e)
{
    const glm::quat qx = glm::angleAxis(e.x * kDeg, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(e.y * kDeg, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(e.z * kDeg, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y. EulerAngles relies on this order.
    return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& q)
{
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[col][row]
    const float m12 = m[2][1];
    float x, y, z;
    // m12 is -sin(x). Within about a quarter degree of straight up or down, y and z turn about the
    // same axis and cannot be told apart, so the other branch sets z to 0 and gives the whole turn
    // to y.
    if (std::fabs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = m12 < 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    glm::vec3 f = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so the x axis stands in for up:
    // forward and up both (0, 1, 0) give right (0, 0, 1).
    if (glm::length(r) < 1e-6f)
        r = glm::cross(glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float DeltaAngle(float a, float b)
{
    // Gives the shorter signed turn from a to b: from 350 to 10 the remainder is -340, which
    // becomes 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d < -180.0f)
        d += 360.0f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
} // namespace Math

void Transform::MarkLayoutChanged()
{
    m_layoutChanged = true;
    // The climb stops at the first ancestor already flagged, which relies on those above it being
    // flagged too. Code that clears these flags must not clear an ancestor's and leave one below
    // it set.
    for (GameObject* p = m_owner->parent(); p && !p->transform()->m_layoutChangedBelow; p = p->parent())
        p->transform()->m_layoutChangedBelow = true;
}

Transform* Transform::parent() const
{
    GameObject* p = m_owner->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    m_owner->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return m_owner->childCount(); }

Transform* Transform::GetChild(int index) const
{
    GameObject* c = m_owner->GetChild(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    GameObject* c = m_owner->Find(path);
    return c ? c->transform() : nullptr;
}

void Transform::InvalidateWorld()
{
    m_worldValid = false;
    if (m_owner->m_worldWatchers > 0)
        for (const auto& component : m_owner->components())
            component->OnWorldChanged();
    // UpdateWorld validates a parent before its child, so below an invalid child there is nothing
    // valid left and the branch can be skipped.
    for (const auto& child : m_owner->children())
        if (child->m_transform.m_worldValid)
            child->m_transform.InvalidateWorld();
}

void Transform::UpdateWorld() const
{
    if (m_worldValid)
        return;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                            glm::scale(glm::mat4(1.0f), m_localScale);
    if (const Transform* p = parent()) {
        p->UpdateWorld();
        m_worldMatrix = p->m_worldMatrix * local;
        m_worldRotation = p->m_worldRotation * m_localRotation;
        // Multiplied per axis without regard to rotation, so under a rotated, unevenly scaled
        // parent it only approximates the matrix.
        m_worldScale = p->m_worldScale * m_localScale;
    } else {
        m_worldMatrix = local;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    m_worldValid = true;
    ++m_worldVersion;
}

glm::mat4 Transform::localToWorldMatrix() const
{
    UpdateWorld();
    return m_worldMatrix;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const
{
    const Transform* p = parent();
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const glm::vec3& world)
{
    // Goes through the inverse of the parent's matrix, so the parent's world scale must not be
    // zero on any axis.
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const
{
    UpdateWorld();
    return m_worldRotation;
}

void Transform::SetRotation(const glm::quat& world)
{
    const Transform* p = parent();
    SetRotationRaw(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

glm::vec3 Transform::lossyScale() const
{
    UpdateWorld();
    return m_worldScale;
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
{
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const
{
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace)
{
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace)
{
    const glm::quat q = Math::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetRotationRaw(glm::normalize(m_localRotation * q));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up)
{
    // A target at the object's own position gives a zero direction, for which LookRotation uses
    // the world's z axis.
    SetRotation(Math::LookRotation(worldTarget - position(), up));
}
