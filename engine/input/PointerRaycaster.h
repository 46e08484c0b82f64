#pragma once
// What the pointer EventSystem asks to find the object under a screen point.
//
// A raycaster (the UI system, the physics system) registers with the scene's event system:
//     InputSystem::For(scene)->eventSystem().AddRaycaster(this);
// Raycasters are asked in ascending Priority(); the first one that reports a hit wins, so
// the UI (priority 0) is in front of the 3D world (physics uses 100). Registration is weak:
// a raycaster that is destroyed simply stops being asked.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "engine/core/Lifetime.h"

class GameObject;
class PointerRaycaster;

struct PointerHit {
    GameObject* gameObject = nullptr;
    // Ordering inside one raycaster: the UI reports the canvas sorting order, physics the
    // negated distance, so a larger value is nearer the viewer.
    float sortingValue = 0.0f;
    float distance = 0.0f;         // along the camera ray (physics), 0 for the UI
    glm::vec3 worldPosition{0.0f}; // the hit point (physics) or the screen point (UI)
    const PointerRaycaster* module = nullptr;
};

class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    virtual std::optional<PointerHit> Raycast(glm::vec2 screen) = 0;
    virtual int Priority() const = 0;
    // True for raycasters over screen-space UI (answers IsPointerOverUI).
    virtual bool IsUI() const { return false; }

    std::weak_ptr<void> RaycasterWatch() const { return m_life.Watch(); }

private:
    Lifetime m_life;
};
