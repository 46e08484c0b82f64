/*
 * Clears one configured animator bool each time the state is entered.
 */
#include "game/presentation/AnimatorBoolReset.h"

#include "engine/anim/Animator.h"

void AnimatorBoolReset::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/)
{
    animator.SetBool(boolToReset, false);
}
