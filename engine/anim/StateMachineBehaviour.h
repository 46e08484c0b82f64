#pragma once
// Behaviour attached to an animator state (AnimatorState::AddBehaviour). Each animator that
// uses the controller owns its own instances, so a behaviour may keep per-character fields.
//
// Calls, per layer:
//   OnStateEnter   when the state starts playing: at the animator's first step for the
//                  default state, at a jump (Play), or at the start of a transition or
//                  cross-fade towards it
//   OnStateUpdate  every step while the state is current or is a cross-fade's destination
//   OnStateExit    when the state stops playing: at a jump away from it (before the new
//                  state's OnStateEnter), or when a transition out of it ends (after the
//                  destination's OnStateEnter; in the same step for an instant transition)
// Play, CrossFade, SetController and Rebind called from inside these calls (and any
// deactivation they cause) wait until the animator's current step or call is over, so a
// behaviour that restarts its own state from OnStateEnter does not recurse.
struct AnimatorStateInfo;
class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};
