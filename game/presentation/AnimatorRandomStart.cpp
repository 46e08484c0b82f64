/*
 * Finds the animator beside it on waking and replays its current state from a random point;
 * without an animator it warns and does nothing more.
 */
#include "game/presentation/AnimatorRandomStart.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/CosmeticRandom.h"

void AnimatorRandomStart::Awake()
{
    m_animator = GetComponent<Animator>();
    if (!m_animator) {
        Log::Warning("[AnimatorRandomStart] '" + gameObject()->Path() + "' has no Animator");
        return;
    }
    RestartAtRandomTime();
}

float AnimatorRandomStart::RandomNormalizedTime() { return CosmeticRandom::Value01(); }

void AnimatorRandomStart::RestartAtRandomTime()
{
    Animator* animator = m_animator.get();
    if (!animator)
        return;
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (!state.valid)
        return;
    // The same state is played again, so only its position changes: a draw of 0.25 starts it a
    // quarter of the way through.
    animator->Play(state.fullPathHash, 0, RandomNormalizedTime());
}
