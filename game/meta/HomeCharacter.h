#pragma once
// The officer of the home scene, standing at the desk behind the menu. Between two levels
// of a contract (IN_BETWEEN_PHASES) he walks away to the next post; back in the menu he is
// put back at his place.
//
// The walk: from m_walkingPoint (local), turned to face 180 degrees about the vertical,
// the animator's bool "Walk" set, he moves m_distance along his forward direction over
// m_walkingDuration seconds (linear); when that time has passed the trigger "Idle" fires.
// The animator (the first among the model's children) plays the walk at speed 0.77 and
// has its float "WalkBlend" at 2.
//
// His place may be an anchor (m_place, inactive until then) that puts itself under a point
// of the screen when it first runs: the first time the menu is shown, once the camera has
// stopped moving, the anchor is shown, and from the next frame on his place is where it went.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/GameState.h"

class Animator;
class GameObject;
class StateManager;

class HomeCharacter : public Component {
public:
    static constexpr float kWalkAnimatorSpeed = 0.77f;

    // --- scene values --------------------------------------------------------------------
    glm::vec3 m_walkingPoint{0.0f};
    float m_walkingDuration = 2.0f;
    float m_distance = 3.0f;
    Ref<GameObject> m_place; // optional; a sibling of his object, placed from the screen

    // --- taken at creation ---------------------------------------------------------------
    glm::vec3 m_startingPosition{0.0f};
    glm::quat m_startingRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Animator> m_animator;

    void Awake() override;
    void OnDestroy() override;

    void OnGameStateChanged(GameState state);
    bool IsWalking() const { return m_walking; }

private:
    void StartWalk();
    Routine WalkClock();
    Routine TakePlace();

    Ref<StateManager> m_states;
    Tween m_walkTween;
    bool m_walking = false;
    bool m_placed = false;
};
