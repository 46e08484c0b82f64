#pragma once
// Base of every screen and popup: a component on a panel of the UI canvas, reached by the
// view router (UIManager) through its id.
//
// Life of a view:
//   hidden       inactive, m_bOpened false, alpha 0, not interactive (the state after creation)
//   appearing    Open: active, m_bOpened true; waits m_timeBeforeAppearance, fades in over
//                m_fadingTime, not interactive meanwhile
//   open         alpha 1, interactive; OnViewOpened raised
//   disappearing Close: fades out (still interactive), waits m_timeAfterDisappearance
//   hidden       CloseComplete: m_bOpened false, OnViewClosed raised, then deactivated, which
//                stops whatever routine of the view still runs
// The router opens the next view from OnViewClosed, so an override of Close must still end
// in CloseComplete, and every override performs the base operation.
//
// Open's parameters are whatever the opener passes (empty for none); a view reads the type
// it expects with std::any_cast and refuses anything else with a log line.
//
// Tap to skip: an intro calls StartCoroutine(WaitForTapSkip(1.1f)); the first tap-down of
// the touch input within that window speeds game time up 100 times until the window's end.
#include <any>
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/UIView.h"

class CanvasGroup;
class InputManager;

using OnViewEvent = Event<>;

class AbstractView : public Component {
public:
    static constexpr float kSkipTimeScale = 100.0f;

    OnViewEvent OnViewOpened;
    OnViewEvent OnViewClosed;

    // --- scene values --------------------------------------------------------------------
    UIView m_viewId = UIView::MAIN_MENU;
    float m_fadingTime = 0.5f;
    float m_timeBeforeAppearance = 0.0f;
    float m_timeAfterDisappearance = 0.0f;

    // --- run time ------------------------------------------------------------------------
    std::any m_parameters;          // given to the last Open
    float targetTimeForSkip = 0.0f; // game time at which the current skippable intro ends
    Ref<CanvasGroup> m_Group;       // the panel's canvas group, taken at creation
    bool m_bOpened = false;

    UIView Id() const { return m_viewId; }
    bool IsOpened() const { return m_bOpened; }

    // --- overridable steps, in this order --------------------------------------------------
    // Creation: anchored position (0, 0), canvas group, Initialize(), Enable(false), then
    // the object is deactivated. A derived Awake calls this first.
    void Awake() override;
    // Called once at creation; empty here.
    virtual void Initialize();
    // Activates the object, keeps the parameters, sets m_bOpened and starts Appear(true)
    // (the routine named "Appear").
    virtual void Open(std::any parameters);
    // Starts Appear(false); m_bOpened stays set until CloseComplete.
    virtual void Close();
    // Raises OnViewOpened.
    virtual void OpenComplete();
    // Clears m_bOpened, raises OnViewClosed, then deactivates the object.
    virtual void CloseComplete();
    // Alpha 1 or 0, interactable and blocks-raycasts as `enable`.
    virtual void Enable(bool enable);
    // One routine for both directions; see the life of a view above.
    virtual Routine Appear(bool appear);

    // --- tap to skip ---------------------------------------------------------------------
    // Makes the next `duration` seconds skippable by one tap-down (a routine to start on
    // this view).
    Routine WaitForTapSkip(float duration);
    // Time scale 100 until targetTimeForSkip, then 1. Runs on the flow controller
    // (GameManager), which is never deactivated, so closing the view does not leave the
    // game fast.
    Routine SkipBlend();
    // The tap-down handler of the skip window: the first tap starts SkipBlend.
    void SkipBlendCamOnTap(glm::vec2 fingerPos);

private:
    void StopListeningForSkip();

    Ref<InputManager> m_skipInput; // whose tap-down the open skip window listens to
    EventHandle m_skipTap = 0;
};
