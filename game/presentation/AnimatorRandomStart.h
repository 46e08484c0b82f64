#pragma once
// Restarts the animator on the same object at a random point of its current state (layer
// 0), so that identical characters do not move in step. Done once, at creation.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Animator;

class AnimatorRandomStart : public Component {
public:
    Ref<Animator> m_animator; // the animator on the same object, taken at creation

    void Awake() override;

    // A normalised time drawn uniformly in [0, 1) from the cosmetic generator (never the
    // game's: how characters move changes nothing in play).
    static float RandomNormalizedTime();

protected:
    // Restarts the current state of layer 0 at a normalised time drawn in [0, 1).
    void RestartAtRandomTime();
};
