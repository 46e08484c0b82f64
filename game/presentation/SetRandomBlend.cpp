/*
 * Copies one animator float into another on state entry, keeping nothing itself.
 */
#include "game/presentation/SetRandomBlend.h"

#include "engine/anim/Animator.h"

void SetRandomBlend::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/)
{
    animator.SetFloat(m_parameterName, animator.GetFloat("ScanAnimID"));
}
