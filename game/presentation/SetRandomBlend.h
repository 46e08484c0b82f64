#pragma once
// Animator state behaviour: on entering its state, copies the float "ScanAnimID" into the
// float parameter m_parameterName, so the state's blend follows the character's scan pose.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

class SetRandomBlend : public StateMachineBehaviour {
public:
    std::string m_parameterName;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};
