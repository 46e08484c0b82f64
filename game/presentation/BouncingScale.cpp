/*
 * Runs a named coroutine while enabled, which rests, then starts a growing and a shrinking tween
 * and waits out each one.
 */
#include "game/presentation/BouncingScale.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kRoutineName = "Bounce";
} // namespace

void BouncingScale::Awake() { m_startScale = transform()->localScale(); }

void BouncingScale::OnEnable() { StartCoroutine(Bounce(), kRoutineName); }

void BouncingScale::OnDisable()
{
    // The tween runs apart from the coroutine, so both have to be stopped.
    StopCoroutine(kRoutineName);
    m_tween.Kill();
}

bool BouncingScale::ButtonBlocksBounce() const
{
    const Button* button = GetComponent<Button>();
    return button && !button->interactable();
}

Routine BouncingScale::Bounce()
{
    const float half = m_bounceTime * 0.5f;
    while (true) {
        // Read before the rest, so a button that changes during the rest affects the next cycle.
        const bool skip = ButtonBlocksBounce();
        transform()->SetLocalScale(m_startScale);
        co_await WaitForSeconds{m_idleTime};
        // Tested after the wait, so a skipped cycle still lasts m_idleTime.
        if (skip)
            continue;
        m_tween = DOScale(transform(), m_startScale * m_bounceAmplitude, half).SetEase(Ease::Linear);
        co_await WaitForSeconds{half};
        m_tween = DOScale(transform(), m_startScale, half).SetEase(Ease::Linear);
        co_await WaitForSeconds{half};
    }
}
