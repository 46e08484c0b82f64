#pragma once
// The game's touch input: turns the first finger on the screen into gestures.
//
//   press     OnInputTapDownEvent (taps enabled), OnInputHoldStartEvent (holds enabled)
//   hold      OnInputHoldMoveEvent every frame the finger stays down, moving or not
//   release   OnInputHoldStopEvent, then the swipe test (OnInputSwipeEvent with the travel,
//             then one directional swipe), then the tap test (OnInputTapEvent with the
//             press position)
//
// Positions and deltas are screen pixels, origin at the bottom-left corner; times are game
// seconds. Only touch index 0 is followed. The frame update reads the engine's touches
// (fed by the front end or the driver's `touch` commands); HandleKeyboardInput does the
// same from the "Fire1" button and the mouse position for desktop use and is not called by
// the frame update. Taps on 3D objects do not come through here: they use the pointer
// handlers on the objects' colliders.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "game/core/SingletonMB.h"
#include "game/levels/HoldType.h"

class InputManager : public SingletonMB<InputManager> {
public:
    // --- scene values --------------------------------------------------------------------
    bool m_tapEnabled = true;
    float m_maxTapTime = 0.5f;      // s: longest press that is still a tap
    float m_maxTapDistance = 10.0f; // px: farthest travel that is still a tap
    bool m_swipeEnabled = true;
    bool m_swipeXEnabled = true;
    bool m_swipeYEnabled = true;
    float m_minSwipeAmplitude = 100.0f; // px: shortest travel that is a swipe
    float m_maxSwipeTime = 2.0f;        // s: longest press that is still a swipe
    bool m_holdEnabled = false;
    HoldType m_holdType = HoldType::DeltaFromPrevious;
    float m_maxDistanceFromVirtualStick = 50.0f; // px: radius of the virtual stick

    // --- events --------------------------------------------------------------------------
    Event<glm::vec2> OnInputTapDownEvent;   // press position
    Event<glm::vec2> OnInputTapEvent;       // press position
    Event<glm::vec2> OnInputHoldStartEvent; // press position
    Event<glm::vec2> OnInputHoldMoveEvent;  // hold value
    Event<glm::vec2> OnInputHoldStopEvent;  // hold value
    Event<glm::vec2> OnInputSwipeEvent;     // release position - press position
    Event<> OnInputSwipeLeft;
    Event<> OnInputSwipeRight;
    Event<> OnInputSwipeUp;
    Event<> OnInputSwipeDown;

    bool IsDown() const { return m_tapDown; }

    void Update() override;
    // The touch handler (run by Update): touch 0 began, moved or stayed, or ended.
    void HandleTouchInput();
    // The same three steps from the "Fire1" button and the mouse position.
    void HandleKeyboardInput();

    glm::vec3 TouchStartPosition() const { return m_touchStartPosition; }
    glm::vec3 VirtualStickPosition() const { return m_virtualStickPosition; }

private:
    void Press(glm::vec3 position);
    void Hold(glm::vec3 position);
    void Release(glm::vec3 position);
    glm::vec2 HoldValue(glm::vec3 position);
    void SwipeTest(glm::vec2 delta);
    void TapTest(glm::vec2 delta);

    glm::vec3 m_touchStartPosition{0.0f};
    glm::vec3 m_touchPreviousPosition{0.0f};
    glm::vec3 m_virtualStickPosition{0.0f};
    bool m_tapDown = false;
    float m_tapTime = 0.0f;
};
