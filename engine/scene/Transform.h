#pragma once
// Local and world placement of a game object. +Y up, +Z forward, +X right (left-handed);
// Euler angles are degrees applied Z, then X, then Y, as in the engine family we follow.
// The hierarchy itself lives on GameObject; Transform reads its parent from there.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

class GameObject;

namespace Math {
glm::quat Euler(const glm::vec3& degrees);
glm::vec3 EulerAngles(const glm::quat& q); // each in [0, 360)
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
float DeltaAngle(float a, float b);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
} // namespace Math

class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}

    GameObject* gameObject() const { return m_owner; }
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;

    const glm::vec3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& p)
    {
        if (p != m_localPosition) {
            m_localPosition = p;
            Moved();
        }
    }
    const glm::quat& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& q) { SetRotationRaw(glm::normalize(q)); }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& s)
    {
        if (s != m_localScale) {
            m_localScale = s;
            Moved();
        }
    }
    glm::vec3 localEulerAngles() const { return Math::EulerAngles(m_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& e) { SetRotationRaw(Math::Euler(e)); }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetEulerAngles(const glm::vec3& e) { SetRotation(Math::Euler(e)); }
    glm::vec3 lossyScale() const;

    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    glm::mat4 localToWorldMatrix() const;
    // localToWorldMatrix(), rotation() and lossyScale() together, for code that needs all three.
    struct World {
        const glm::mat4& matrix;
        const glm::quat& rotation;
        const glm::vec3& scale;
    };
    World world() const
    {
        if (!m_worldValid)
            UpdateWorld();
        return {m_worldMatrix, m_worldRotation, m_worldScale};
    }
    // Changes whenever the world placement is recomputed (this transform, an ancestor or the
    // parent changed since it was last read): caches of things derived from the world
    // placement compare it to know they still hold.
    uint32_t worldVersion() const
    {
        if (!m_worldValid)
            UpdateWorld();
        return m_worldVersion;
    }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

    // --- layout bookkeeping (engine side) ------------------------------------------------
    // The UI lays out only what changed since its last pass. Anything the layout reads from an
    // object (its placement, its rect transform, its activation, its components, its children)
    // marks the object here when it changes; the mark is carried up to every ancestor as
    // "changed below" so that a pass can skip clean subtrees.
    void MarkLayoutChanged();
    bool layoutChanged() const { return m_layoutChanged; }
    bool layoutChangedBelow() const { return m_layoutChangedBelow; }
    void ClearLayoutMarks()
    {
        m_layoutChanged = false;
        m_layoutChangedBelow = false;
    }

private:
    void Moved()
    {
        if (m_worldValid)
            InvalidateWorld();
        if (!m_layoutChanged)
            MarkLayoutChanged();
    }
    // The world placement is cached. A change marks the transform and its whole subtree stale
    // (stopping at parts already stale: a stale transform's descendants are all stale, since
    // a recompute brings the ancestors up to date first), so reading a placement that holds
    // costs one test, however deep the object.
    void InvalidateWorld();
    // Recomputes a stale world placement, the stale ancestors first.
    void UpdateWorld() const;
    friend class GameObject;
    void SetRotationRaw(const glm::quat& q)
    {
        if (q != m_localRotation) {
            m_localRotation = q;
            Moved();
        }
    }

    GameObject* m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    bool m_layoutChanged = true; // new objects have never been laid out
    bool m_layoutChangedBelow = false;
    // World placement cache (see UpdateWorld).
    mutable bool m_worldValid = false;
    mutable uint32_t m_worldVersion = 0; // bumped at each recompute
    mutable glm::mat4 m_worldMatrix{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_worldScale{1.0f};
};
