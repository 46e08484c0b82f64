/*
 * Turns pointer events into clicks and derives a tint for the target graphic from the button's
 * state. The state is not stored but worked out on demand from the pressed flag and
 * IsInteractable. InstallTint hands the graphic a callback, and each call of it runs CurrentTint,
 * which notices state changes and advances the fade. Enabling installs that callback and disabling
 * removes it.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

bool Button::IsInteractable() const
{
    return m_interactable && isActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

Graphic* Button::targetGraphic() const
{
    // A graphic added after the button becomes its default target on first use.
    if (!m_targetChosen && !m_target && gameObject()) {
        m_target = GetComponent<Graphic>();
        if (m_target && isActiveAndEnabled())
            InstallTint();
    }
    return m_target.get();
}

void Button::SetTargetGraphic(Graphic* graphic)
{
    // The old graphic must drop this button's tint before m_target changes, as nothing refers to
    // it afterwards.
    if (Graphic* old = m_target.get(); old && old != graphic)
        old->ClearTintSource(LifeWatch());
    m_target = graphic;
    m_targetChosen = true;
    if (isActiveAndEnabled())
        InstallTint();
}

void Button::SetTransition(Transition transition)
{
    m_transition = transition;
    if (isActiveAndEnabled())
        InstallTint();
}

Button::State Button::CurrentState() const
{
    if (!IsInteractable())
        return State::Disabled;
    // Disabled has already won here, so a button that loses interactability while held does not
    // show as pressed.
    return m_pressed ? State::Pressed : State::Normal;
}

Color Button::StateColor(State state) const
{
    Color c = m_colors.normalColor;
    if (state == State::Pressed)
        c = m_colors.pressedColor;
    else if (state == State::Disabled)
        c = m_colors.disabledColor;
    // The multiplier scales alpha too, and each channel is capped at 1: 0.784 with a multiplier of
    // 1.5 would be 1.176 and becomes 1.
    const float k = m_colors.colorMultiplier;
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), std::min(c.a * k, 1.0f)};
}

Color Button::CurrentTint() const
{
    const State state = CurrentState();
    const float now = Time::unscaledTime();
    const float duration = m_colors.fadeDuration;
    // Captures by reference, so the call after the block below sees the new m_fadeStart and
    // restarts at 0. A zero duration or a negative start time counts as a finished fade.
    auto progress = [&] { return duration > 0 && m_fadeStart >= 0 ? (now - m_fadeStart) / duration : 1.0f; };
    // With the default colours, a release halfway through the press fade starts from 0.892, midway
    // between 1 and 0.784. This must be computed before m_shownState and m_fadeStart are
    // overwritten.
    if (state != m_shownState) {
        // Start the fade from whatever is shown at this moment.
        m_fadeFrom = Color::Lerp(m_fadeFrom, StateColor(m_shownState), progress());
        m_shownState = state;
        m_fadeStart = now;
    }
    return Color::Lerp(m_fadeFrom, StateColor(state), progress());
}

void Button::InstallTint() const
{
    Graphic* target = m_target.get();
    if (!target)
        return;
    if (m_transition == Transition::ColorTint)
        target->SetTintSource(LifeWatch(), [this] { return CurrentTint(); });
    else
        target->ClearTintSource(LifeWatch());
}

bool Button::Press()
{
    if (!IsInteractable())
        return false;
    m_onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData&)
{
    // Called for its side effect: it finds and tints a graphic added since the button was enabled.
    targetGraphic();
    if (IsInteractable())
        m_pressed = true;
}

void Button::OnPointerUp(const PointerEventData&) { m_pressed = false; }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnEnable()
{
    // Appear in the state it has now, without fading in from the last one.
    m_shownState = CurrentState();
    m_fadeFrom = StateColor(m_shownState);
    // Negative means no fade is running, so CurrentTint returns the state colour at once.
    m_fadeStart = -1.0f;
    targetGraphic();
    InstallTint();
}

void Button::OnDisable()
{
    // A pointer-up may not arrive while disabled; clearing here keeps the button from coming back
    // pressed.
    m_pressed = false;
    if (Graphic* target = m_target.get())
        target->ClearTintSource(LifeWatch());
}
