#pragma once
// The in-world instruction board of a level kind: it slides down out of view and back, with
// a darkening mask behind it that fades with it. The level manager holds it (ShowInstructions
// / HideInstructions); the board also reacts to the game state on its own:
//
//   hideState                 Hide()
//   PASSENGERSINSTRUCTIONS    mask alpha 0 at once, fade in after 1.6 s
//   LUGGAGES_CHECK_INSTRUCTIONS   mask alpha 0 at once, fade in after 1.4 s
//   IN_BETWEEN_PHASES, DAY_END    Show()
//
// Shown position = the board's local position at creation; hidden = shown - m_yOffset x up.
// Hide() hides the board's children once the slide has ended; Show() shows them at once.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/GameState.h"

class SpriteRenderer;
class StateManager;

class InstructionsMovement : public Component {
public:
    // --- scene values --------------------------------------------------------------------
    GameState hideState = GameState::LUGGAGES_SCAN;
    float m_movementDuration = 0.65f;
    float m_yOffset = 3.0f;
    Ref<SpriteRenderer> m_backgroundMask;

    // --- taken at creation ---------------------------------------------------------------
    glm::vec3 m_startingLocalPosition{0.0f};
    glm::vec3 m_targetLocalPosition{0.0f};
    float m_bgMaskStartAlpha = 0.0f;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void FadeInBackgroundMask(float delay);
    void EnableChildren(bool enabled);

    // Whether the board's children are shown (they are hidden at the end of a Hide slide).
    bool ChildrenShown() const;

private:
    void OnGameStateChanged(GameState state);
    void FadeMask(float alpha, float duration, float delay = 0.0f);

    Tween m_maskTween;
    Ref<StateManager> m_stateManager;
};
