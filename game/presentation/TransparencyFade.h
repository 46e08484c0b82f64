#pragma once
// Makes an object appear softly when the game enters one state: at the change to
// m_stateTrigger its sprite and its material turn fully transparent, and, if the object is
// active, after m_delay seconds both fade back over 1 s to the alphas they had (their RGB
// untouched). Entering the state again while the fade is still pending restarts it towards
// the same resting alphas.
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/GameState.h"

class SpriteRenderer;

class TransparencyFade : public Component {
public:
    float m_delay = 0.0f;
    GameState m_stateTrigger = GameState::MENU;
    Ref<SpriteRenderer> m_spriteRenderer; // optional
    MaterialPtr m_material;               // the first renderer's own material, at creation
    float m_materialTransparency = 1.0f;  // alphas to fade back to, remembered at the trigger
    float m_spriteRendererTransparency = 1.0f;

    // Takes the material and subscribes to state changes.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState state);
    Routine FadeBack();

    Tween m_materialTween;
    Tween m_spriteTween;
    bool m_pendingFade = false; // triggered, the fade back not started yet
    static constexpr const char* kRoutineName = "FadeBack";
};
