#pragma once
// Local and world placement of a game object. +Y up, +Z forward, +X right (left-handed);
// Euler angles are degrees applied Z, then X, then Y, as in the engine family we follow.
// The hierarchy itself lives on GameObject; Transform reads its parent from there.
//
// World matrices and rotations are cached: every change of any transform or parent moves one global
// epoch on (Transform::Touch), and a cached matrix is used only while the epoch has not
// moved, so reads in a row (a physics step over many colliders under the same parents) walk
// each parent once.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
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
        m_localPosition = p;
        Touch();
    }
    const glm::quat& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& q)
    {
        m_localRotation = glm::normalize(q);
        Touch();
    }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& s)
    {
        m_localScale = s;
        Touch();
    }
    glm::vec3 localEulerAngles() const { return Math::EulerAngles(m_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& e)
    {
        m_localRotation = Math::Euler(e);
        Touch();
    }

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
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

    // Some transform or parent changed: every cached world matrix is stale.
    static void Touch() { ++s_epoch; }

private:
    static inline unsigned long long s_epoch = 1;
    mutable unsigned long long m_cacheEpoch = 0; // s_epoch when m_worldCache was made
    mutable glm::mat4 m_worldCache{1.0f};
    mutable unsigned long long m_rotationEpoch = 0; // the same for m_rotationCache
    mutable glm::quat m_rotationCache{1.0f, 0.0f, 0.0f, 0.0f};

    GameObject* m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};
