/*
 * Picks the next idle variation with one flag: entering the state arms it, and the first update
 * past the end of the animation spends it.
 */
#include "game/presentation/CharacterAnimRandom.h"

#include "engine/anim/Animator.h"
#include "game/presentation/CosmeticRandom.h"
#include "game/presentation/AnimatorRandomStart.h"

void CharacterAnimRandom::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex)
{
    m_chooseNextAnim = true;
    for (const std::string& trigger : triggerNames)
        animator.ResetTrigger(trigger);
    if (m_firstEntry) {
        // Cleared before Play, because the restart enters this state again and would otherwise
        // restart it without end.
        m_firstEntry = false;
        // Applied once the animator's step is over; the state is then entered again.
        animator.Play(stateInfo.fullPathHash, layerIndex, AnimatorRandomStart::RandomNormalizedTime());
    }
}

void CharacterAnimRandom::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int /*layerIndex*/)
{
    if (stateInfo.normalizedTime < 1.0f || !m_chooseNextAnim || animator.GetBool("Walk"))
        return;
    m_chooseNextAnim = false;
    // The upper bound of Range is exclusive, so three names give an index from 0 to 2.
    if (!triggerNames.empty())
        animator.SetTrigger(
            triggerNames[static_cast<std::size_t>(CosmeticRandom::Range(0, static_cast<int>(triggerNames.size())))]);
}
