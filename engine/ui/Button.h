#pragma once
// A button: clicked when the pointer goes down on it and comes up over it, while it is
// interactable (its own flag and every canvas group above it). A non-interactable button
// still takes the hit, so nothing behind it is pressed.
//
// Colour tint transition: the target graphic (by default the graphic on the same object)
// is tinted by the state colour, fading over colors.fadeDuration of unscaled time.
#include "engine/core/Color.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Pressed, Disabled };

    UIEvent& onClick() { return m_onClick; }

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    // Own flag, active and enabled, and every canvas group above allowing interaction.
    bool IsInteractable() const;

    // The graphic the transition tints; by default the graphic on the button's object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Transition transition() const { return m_transition; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }

    State CurrentState() const;
    // The tint the transition gives the target graphic now.
    Color CurrentTint() const;

    // A click as a tap would make it, without the pointer: invokes onClick when interactable.
    // Returns whether it did.
    bool Press();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void InstallTint() const;
    Color StateColor(State state) const;

    UIEvent m_onClick;
    bool m_interactable = true;
    bool m_pressed = false;
    mutable Ref<Graphic> m_target;
    bool m_targetChosen = false; // set explicitly, even to none
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    // Tint fade bookkeeping, advanced lazily when the tint is read.
    mutable State m_shownState = State::Normal;
    mutable Color m_fadeFrom{1, 1, 1, 1};
    mutable float m_fadeStart = -1.0f;
};
