#pragma once
// A pulsing scale (for example on a button): rest at the starting scale for m_idleTime, grow
// to m_bounceAmplitude times it over half of m_bounceTime and shrink back over the other
// half, linearly, over and over while the component is enabled. A cycle that starts while
// the object's button is not interactable only rests, so a disabled button stands still at
// its starting scale. Disabling the component stops the pulse where it is; the next cycle
// starts from the starting scale again.
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class BouncingScale : public Component {
public:
    float m_bounceAmplitude = 1.1f;
    float m_bounceTime = 0.5f;    // seconds of one grow-and-shrink
    float m_idleTime = 0.5f;      // seconds at rest before each bounce
    glm::vec3 m_startScale{1.0f}; // the local scale at creation

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Bounce();
    bool ButtonBlocksBounce() const;

    Tween m_tween;
};
