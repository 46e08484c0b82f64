#pragma once
// A bag of the bag scan level: a visible model on the belt and its X-ray copy packed with
// articles.
//
//   throw   each copy leaves its row on its own: detached from its parent, given a rigid
//           body, an impulse (5, 15, 2) and a random torque (t, t, t), t in [100, 150], and
//           destroyed once it has fallen below y = -100
//   sway    MovementOn tilts the bag 6 degrees about z over 0.65 s, MovementOff puts it back
//           over 0.85 s; the bag follows the flow controller's OnMovementOn and
//           OnMovementJustBeforeOff from its start to its destruction
//   jolt    OnStopTween: a quick nod of the visible model (+5 degrees about x and back)
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "game/levels/bags/ObjectToScan.h"

class GameManager;

class Bag : public ObjectToScan {
public:
    static constexpr float kFallLimit = -100.0f;
    // The impulse that tosses a rejected bag off the belt: low, to the right, so its arc
    // leaves the screen at mid height, below the HUD's clock.
    static constexpr glm::vec3 kThrowImpulse{6.0f, 7.0f, 2.5f};

    bool m_checked = false;       // judged (set by the level manager when it takes the answer)
    glm::vec3 baseRotation{0.0f}; // world Euler angles, taken at start

    void Start() override;
    void OnDestroy() override;

    void ThrowObject() override;
    void ThrowSceneObject(GameObject* g) override;

    void MovementOn();
    void MovementOff();
    void OnStopTween();

private:
    Routine DestroyWhenFallen(Ref<GameObject> g);

    Ref<GameManager> m_gameManager; // whose movement events the bag follows
};
