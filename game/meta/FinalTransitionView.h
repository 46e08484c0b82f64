#pragma once
// The plane's flight (UIView::FINAL_TRANSITION, opened by code: no game state links to it
// in the router's table): the animation "JetPassenger" starts at
// m_startingTimeForAirplaneAnimation, and after m_transitionTime seconds a crossfade leads
// to the unlock progression (UNLOCKPROGRESSION).
#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"

class Animator;

class FinalTransitionView : public AbstractView {
public:
    // --- scene values --------------------------------------------------------------------
    Ref<Animator> m_airplaneAnimation;
    float m_startingTimeForAirplaneAnimation = 0.0f;
    float m_transitionTime = 2.0f;

    void Open(std::any parameters) override;

private:
    Routine Flight();
};
