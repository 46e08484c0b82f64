#pragma once
// What a ray or sphere cast hit.
#include <glm/vec3.hpp>

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};  // on the collider's surface
    glm::vec3 normal{0.0f}; // the surface normal there
    float distance = 0.0f;  // how far the ray (or the sphere's centre) travelled
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
    GameObject* gameObject() const;
};
