#pragma once
// Animator state behaviour for random idle variations: each time its state has played
// through once (normalised time 1), it fires one trigger drawn from triggerNames, unless
// the animator's bool "Walk" is true; then no more until the state is entered again. The
// first entry also restarts the state at a random point, so characters start out of step.
// Entering the state clears a variation's trigger that is still pending (another transition
// left the state before it was taken), so it does not fire on the way back.
#include <string>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"

class CharacterAnimRandom : public StateMachineBehaviour {
public:
    std::vector<std::string> triggerNames;
    bool m_firstEntry = true;
    bool m_chooseNextAnim = true;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};
