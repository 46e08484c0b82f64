#pragma once
// Finds the 3D object under a screen point for the pointer event system: a ray from the
// camera through the point, the nearest collider hit. Add it to the camera object (or any
// object; it then casts from `Camera::main()`); it registers with the scene's event system
// while enabled, behind the UI (priority 100).
//
// Only layers in both the camera's culling mask and `eventMask` are hit, and points outside
// the camera's viewport hit nothing. Trigger colliders are skipped by default, so the
// invisible volumes that drive the belts never swallow a tap; SetHitTriggers(true) changes it.
#include <cstdint>
#include <optional>

#include "engine/input/PointerRaycaster.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Camera;

class PhysicsRaycaster : public Component, public PointerRaycaster {
public:
    static constexpr int kPriority = 100;

    uint32_t eventMask() const { return m_eventMask; }
    void SetEventMask(uint32_t mask) { m_eventMask = mask; }
    bool hitTriggers() const { return m_hitTriggers; }
    void SetHitTriggers(bool hit) { m_hitTriggers = hit; }
    // The camera to cast from; by default the camera on this object, else the main camera.
    void SetEventCamera(Camera* camera);
    Camera* eventCamera() const;

    std::optional<PointerHit> Raycast(glm::vec2 screen) override;
    int Priority() const override { return kPriority; }

    void OnEnable() override;
    void OnDisable() override;

private:
    uint32_t m_eventMask = 0xFFFFFFFFu;
    bool m_hitTriggers = false;
    Ref<Camera> m_camera;
};
