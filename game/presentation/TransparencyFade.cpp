/*
 * Hides a sprite and a material when the trigger state is entered, then fades them back.
 * OnGameStateChanged remembers the resting alphas, sets both to zero and starts FadeBack, which
 * waits and then creates the two tweens. m_pendingFade covers the wait and the active tweens cover
 * the fade itself; together they tell a new trigger that the alphas on screen are not the resting
 * ones.
 */
#include "game/presentation/TransparencyFade.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/StateManager.h"

namespace {
constexpr float kFadeSeconds = 1.0f;
} // namespace

void TransparencyFade::Awake()
{
    if (auto* renderer = GetComponent<Renderer>())
        m_material = renderer->material();
    if (StateManager* states = StateManager::Instance())
        states->OnGameStateChanged.Subscribe(this, &TransparencyFade::OnGameStateChanged);
    else
        Log::Warning("[TransparencyFade] no StateManager in the scene; '" + gameObject()->Path() + "' will not fade");
}

void TransparencyFade::OnDestroy()
{
    // The subscription names this object, so it is removed before the object goes; the manager may
    // already be gone by then.
    if (StateManager* states = StateManager::Instance())
        states->OnGameStateChanged.Unsubscribe(this, &TransparencyFade::OnGameStateChanged);
}

void TransparencyFade::OnGameStateChanged(GameState state)
{
    if (state != m_stateTrigger)
        return;
    // A fade still under way keeps the resting alphas remembered when it began; reading them
    // again now would remember a half-faded (or zero) alpha.
    const bool pending = m_pendingFade || m_materialTween.IsActive() || m_spriteTween.IsActive();
    // The old wait and both tweens must end before the alphas are zeroed, or they would go on
    // writing over the restarted fade.
    StopCoroutine(kRoutineName);
    m_pendingFade = false;
    m_materialTween.Kill();
    m_spriteTween.Kill();

    if (SpriteRenderer* sprite = m_spriteRenderer.get()) {
        // With a resting alpha of 0.8 and a second trigger at 0.3, the remembered value stays 0.8.
        if (!pending)
            m_spriteRendererTransparency = sprite->color().a;
        sprite->SetColor(sprite->color().WithAlpha(0.0f));
    }
    if (m_material) {
        if (!pending)
            m_materialTransparency = m_material->color().a;
        m_material->SetColor(m_material->color().WithAlpha(0.0f));
    }
    if (gameObject()->activeInHierarchy()) {
        // Set before the coroutine starts, since FadeBack is what clears it.
        m_pendingFade = true;
        StartCoroutine(FadeBack(), kRoutineName);
    }
}

Routine TransparencyFade::FadeBack()
{
    co_await WaitForSeconds{m_delay};
    // Cleared just as the tweens take over, with no wait in between, so a trigger cannot fall into
    // a gap.
    m_pendingFade = false;
    // The callbacks hold their own MaterialPtr and do not read the member again.
    if (MaterialPtr material = m_material) {
        m_materialTween = Tweens::To([material] { return material->color().a; },
                                     [material](float a) { material->SetColor(material->color().WithAlpha(a)); },
                                     m_materialTransparency, kFadeSeconds)
                              .SetLink(this);
    }
    if (SpriteRenderer* sprite = m_spriteRenderer.get()) {
        m_spriteTween = Tweens::To([sprite] { return sprite->color().a; },
                                   [sprite](float a) { sprite->SetColor(sprite->color().WithAlpha(a)); },
                                   m_spriteRendererTransparency, kFadeSeconds)
                            .SetTarget(sprite);
    }
}
