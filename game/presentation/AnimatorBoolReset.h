#pragma once
// Animator state behaviour: on entering its state, sets the bool parameter boolToReset to
// false (a one-shot flag consumed by the state it led to).
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

class AnimatorBoolReset : public StateMachineBehaviour {
public:
    std::string boolToReset;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};
