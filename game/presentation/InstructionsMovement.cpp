/*
 * Slides a board between two local positions and fades its mask along with it, driven by direct
 * Show and Hide calls and by game state changes. Awake records both positions and the mask's
 * alpha, so it has to run before the first move. FadeMask starts each mask tween and keeps it in
 * m_maskTween, so that a new fade replaces the old one. The slide is not stored: DOKill finds it
 * again through the transform.
 */
#include "game/presentation/InstructionsMovement.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/StateManager.h"

void InstructionsMovement::Awake()
{
    if (SpriteRenderer* mask = m_backgroundMask.get())
        m_bgMaskStartAlpha = mask->color().a;
    m_startingLocalPosition = transform()->localPosition();
    // With the default offset of 3, a board placed at y = 1 hides at y = -2; x and z do not
    // change.
    m_targetLocalPosition = m_startingLocalPosition - m_yOffset * glm::vec3(0.0f, 1.0f, 0.0f);
    if (StateManager* states = StateManager::Instance()) {
        // Kept so that OnDestroy unsubscribes from this same manager, and only while it still
        // exists.
        m_stateManager = states;
        states->OnGameStateChanged.Subscribe(this, &InstructionsMovement::OnGameStateChanged);
    }
}

void InstructionsMovement::OnDestroy()
{
    if (StateManager* states = m_stateManager.get())
        states->OnGameStateChanged.Unsubscribe(this, &InstructionsMovement::OnGameStateChanged);
}

void InstructionsMovement::OnGameStateChanged(GameState state)
{
    // Tested before the switch, so a hideState equal to one of the states below hides the board
    // instead of running that case.
    if (state == hideState) {
        Hide();
        return;
    }
    switch (state) {
    case GameState::PASSENGERSINSTRUCTIONS:
    case GameState::LUGGAGES_CHECK_INSTRUCTIONS:
        m_maskTween.Kill();
        if (SpriteRenderer* mask = m_backgroundMask.get())
            mask->SetColor(mask->color().WithAlpha(0.0f));
        // With the default duration the fade takes about 0.87 s, so the passengers' mask is fully
        // dark some 2.47 s after the state change.
        FadeInBackgroundMask(state == GameState::PASSENGERSINSTRUCTIONS ? 1.6f : 1.4f);
        break;
    case GameState::IN_BETWEEN_PHASES:
    case GameState::DAY_END: Show(); break;
    default: break;
    }
}

void InstructionsMovement::FadeMask(float alpha, float duration, float delay)
{
    m_maskTween.Kill();
    SpriteRenderer* mask = m_backgroundMask.get();
    if (!mask)
        return;
    m_maskTween = Tweens::To([mask] { return mask->color().a; },
                             [mask](float a) { mask->SetColor(mask->color().WithAlpha(a)); }, alpha, duration)
                      .SetTarget(mask);
    if (delay > 0)
        m_maskTween.SetDelay(delay);
}

void InstructionsMovement::Show()
{
    // A finished Hide has disabled the children, so they must come back before the slide or the
    // board would move in empty.
    EnableChildren(true);
    FadeMask(m_bgMaskStartAlpha, m_movementDuration * 4.0f / 3.0f);
    DOKill(transform());
    DOLocalMove(transform(), m_startingLocalPosition, m_movementDuration);
}

void InstructionsMovement::Hide()
{
    // The mask clears in two thirds of the slide time, about 0.43 s of 0.65 s, so it is gone
    // before the board stops.
    FadeMask(0.0f, m_movementDuration * 2.0f / 3.0f);
    DOKill(transform());
    // The children go once the board is out of view; a Show meanwhile kills this move and
    // its completion with it.
    DOLocalMove(transform(), m_targetLocalPosition, m_movementDuration).OnComplete([this] { EnableChildren(false); });
}

void InstructionsMovement::FadeInBackgroundMask(float delay)
{
    FadeMask(m_bgMaskStartAlpha, m_movementDuration * 4.0f / 3.0f, delay);
}

void InstructionsMovement::EnableChildren(bool enabled)
{
    for (const auto& child : gameObject()->children())
        child->SetActive(enabled);
}

// One active child is enough. The answer stays true during a Hide slide, and a board without
// children counts as not shown.
bool InstructionsMovement::ChildrenShown() const
{
    for (const auto& child : gameObject()->children())
        if (child->activeSelf())
            return true;
    return false;
}
