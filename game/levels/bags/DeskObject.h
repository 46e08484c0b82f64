#pragma once
// An object on the officer's desk: a touch on its collider makes it hop once (height 1,
// 1 s, out-bounce) back onto its resting place. A touch during a hop starts the hop again
// from the resting place, so the object never wanders off. The resting place is the
// object's local position at creation.
#include <glm/vec3.hpp>

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

class DeskObject : public Component, public IPointerDownHandler {
public:
    static constexpr float kJumpPower = 1.0f;
    static constexpr float kJumpDuration = 1.0f;

    void Awake() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void Jump();

    const glm::vec3& RestPosition() const { return m_restPosition; }

private:
    glm::vec3 m_restPosition{0.0f};
};
