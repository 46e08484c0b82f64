#include "game/presentation/AnimatorRandomStart.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

void AnimatorRandomStart::Awake()
{
    m_animator = GetComponent<Animator>();
    if (!m_animator) {
        Log::Warning("[AnimatorRandomStart] '" + gameObject()->Path() + "' has no Animator");
        return;
    }
    RestartAtRandomTime();
}

float AnimatorRandomStart::RandomNormalizedTime()
{
    const float t = Random::value();
    return t < 1.0f ? t : 0.0f;
}

void AnimatorRandomStart::RestartAtRandomTime()
{
    Animator* animator = m_animator.get();
    if (!animator)
        return;
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (!state.valid)
        return;
    animator->Play(state.fullPathHash, 0, RandomNormalizedTime());
}
