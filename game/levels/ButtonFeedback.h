#pragma once
// One of the two world answer buttons (approve or reject), on an object with a collider.
// A press released over the collider (pointer up as button) is taken only in a play state
// (LUGGAGES_SCAN, PASSENGERS, LUGGAGES_CHECK), while the flow controller's objects are not
// moving and its buttons are interactable; it goes to the active level manager's
// OnButtonPressed and, when that takes it, plays the button's particles, turns the buttons
// off (which greys both) and plays the press animation: down 0.1 over 0.15 s, back up over
// 0.15 s with out-back easing.
//
// Keys answer too, pointing at the button's side of the desk: the approve button (on the
// right) takes the right arrow, the pad's right and its A; the reject button the left arrow,
// the pad's left and its X. In a play state the buttons take these keys even while they
// are not live, so an early key never reaches the HUD's focused button.
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ParticleSystem;

class ButtonFeedback : public Component, public IPointerUpAsButtonHandler {
public:
    static constexpr float kPressDepth = 0.1f;
    static constexpr float kPressHalfDuration = 0.15f;

    // --- scene values --------------------------------------------------------------------
    bool isApproveButton = true;

    // --- taken at creation ---------------------------------------------------------------
    Ref<ParticleSystem> m_feedbackPS; // the first particle system among the children, if any
    float m_startingLocalY = 0.0f;

    void Awake() override;
    void Update() override;
    void OnPointerUpAsButton(const PointerEventData& eventData) override;

    // The press handling; true when the press was taken as an answer.
    bool Press();
    void PlayFeedback();
};
