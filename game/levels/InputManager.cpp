/*
 * Turns the phases of one touch into Press, Hold and Release, which raise the tap, hold and swipe
 * events. Press records the position and time that the later steps measure against, so it has to
 * come first; m_tapDown marks that a press is open. HoldValue converts the finger position into
 * the configured kind of value for both the move and the stop event.
 */
#include "game/levels/InputManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void InputManager::Update() { HandleTouchInput(); }

void InputManager::HandleTouchInput()
{
    if (Input::touchCount() == 0)
        return;
    const Touch touch = Input::GetTouch(0);
    const glm::vec3 position(touch.position, 0.0f);
    switch (touch.phase) {
    case TouchPhase::Began: Press(position); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: Hold(position); break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: Release(position); break;
    }
}

void InputManager::HandleKeyboardInput()
{
    const glm::vec3 position(Input::mousePosition(), 0.0f);
    if (Input::GetButtonDown("Fire1"))
        Press(position);
    else if (Input::GetButton("Fire1"))
        Hold(position);
    else
        Release(position);
}

void InputManager::Press(glm::vec3 position)
{
    m_virtualStickPosition = position;
    m_touchStartPosition = position;
    m_touchPreviousPosition = position;
    m_tapDown = true;
    m_tapTime = Time::time();
    if (m_tapEnabled)
        OnInputTapDownEvent.Raise(glm::vec2(position));
    if (m_holdEnabled)
        OnInputHoldStartEvent.Raise(glm::vec2(position));
}

void InputManager::Hold(glm::vec3 position)
{
    if (m_holdEnabled)
        OnInputHoldMoveEvent.Raise(HoldValue(position));
    // Updated after the event, so DeltaFromPrevious is measured from the previous step, and also
    // while holds are disabled, so the position is never stale.
    m_touchPreviousPosition = position;
}

void InputManager::Release(glm::vec3 position)
{
    // A release without a recorded press (a touch older than this component) is ignored.
    if (!m_tapDown)
        return;
    const glm::vec2 delta(position - m_touchStartPosition);
    if (m_holdEnabled)
        OnInputHoldStopEvent.Raise(HoldValue(position));
    SwipeTest(delta);
    TapTest(delta);
    // Cleared last, so listeners of the stop, swipe and tap events still see IsDown() as true. It
    // also makes repeated releases harmless, as HandleKeyboardInput calls Release whenever the
    // button is up.
    m_tapDown = false;
}

glm::vec2 InputManager::HoldValue(glm::vec3 position)
{
    switch (m_holdType) {
    case HoldType::ScreenPosition: return glm::vec2(position);
    case HoldType::DeltaFromStart: return glm::vec2(position - m_touchStartPosition);
    case HoldType::DeltaFromPrevious: return glm::vec2(position - m_touchPreviousPosition);
    case HoldType::VirtualStick: break;
    }
    const float radius = m_maxDistanceFromVirtualStick;
    glm::vec2 value(0.0f);
    if (radius > 0) {
        // With a radius of 50, a finger 30 pixels right of the centre gives 0.6 on x, and one 80
        // pixels right gives 1.6, clamped to 1. Each axis is clamped on its own.
        value = glm::vec2(position - m_virtualStickPosition) / radius;
        value = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
    }
    // The centre is dragged after the finger so it never lies farther than the radius.
    const glm::vec3 fromFinger = m_virtualStickPosition - position;
    const float distance = glm::length(fromFinger);
    // The value above still used the old centre. For the finger 80 pixels to the right, the centre
    // now moves 30 pixels, leaving it exactly 50 behind.
    if (distance > radius)
        m_virtualStickPosition = position + fromFinger / distance * std::max(radius, 0.0f);
    return value;
}

void InputManager::SwipeTest(glm::vec2 delta)
{
    if (!m_swipeEnabled)
        return;
    if (glm::dot(delta, delta) < m_minSwipeAmplitude * m_minSwipeAmplitude)
        return;
    if (Time::time() - m_tapTime > m_maxSwipeTime)
        return;
    OnInputSwipeEvent.Raise(delta);
    // The longer axis wins and a tie counts as horizontal; with one axis disabled the other is
    // used. The chosen axis must reach the minimum by itself: with a minimum of 100, a travel of
    // (80, 70) is about 106 long and raises the general swipe but no directional one.
    const bool horizontal = m_swipeXEnabled && (!m_swipeYEnabled || std::abs(delta.x) >= std::abs(delta.y));
    if (horizontal) {
        if (std::abs(delta.x) >= m_minSwipeAmplitude)
            (delta.x < 0 ? OnInputSwipeLeft : OnInputSwipeRight).Raise();
    } else if (m_swipeYEnabled) {
        if (std::abs(delta.y) >= m_minSwipeAmplitude)
            (delta.y < 0 ? OnInputSwipeDown : OnInputSwipeUp).Raise();
    }
}

void InputManager::TapTest(glm::vec2 delta)
{
    if (!m_tapEnabled)
        return;
    // Tap and swipe are tested independently. The default distances, 10 and 100 pixels, keep one
    // release from being both; scene values that overlap would allow it.
    if (glm::dot(delta, delta) > m_maxTapDistance * m_maxTapDistance)
        return;
    if (Time::time() - m_tapTime > m_maxTapTime)
        return;
    OnInputTapEvent.Raise(glm::vec2(m_touchStartPosition));
}
