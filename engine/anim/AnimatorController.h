#pragma once
// An animator controller: an asset built in code that lists an animator's parameters and,
// per layer, its states and the transitions between them. Build it once, then hand it to
// animators as a shared `AnimatorControllerPtr`; each animator keeps its own parameter
// values, current states and state-behaviour instances.
//
//   auto c = std::make_shared<AnimatorController>("Passenger");
//   c->AddParameter("Walk", AnimatorControllerParameterType::Bool);
//   c->AddParameter("Scan", AnimatorControllerParameterType::Trigger);
//   AnimatorState& idle = c->AddState("Idle", 2.0f);         // the first state is the default
//   AnimatorState& walk = c->AddState("Walk", 1.0f);
//   idle.AddTransition("Walk").If("Walk");
//   walk.AddTransition("Idle").IfNot("Walk").Duration(0.1f);
//   c->AddAnyStateTransition("Scan").If("Scan");
//   walk.AddBehaviour<AnimatorBoolReset>([](AnimatorBoolReset& b) { b.boolToReset = "Walk"; });
//
// Sections: parameters, conditions and transitions, states, layers, the controller.
// Names are resolved when an animator takes the controller (SetController or Rebind), so
// build it completely first. A transition to an unknown state or a condition on an unknown
// or mistyped parameter is reported once per controller as an error and never fires.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"

class StateMachineBehaviour;

// --- parameters --------------------------------------------------------------------------
enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

const char* AnimatorParameterTypeName(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// --- conditions and transitions ----------------------------------------------------------
enum class AnimatorConditionMode {
    If,       // bool is true, or trigger is set
    IfNot,    // bool is false
    Greater,  // float or int > threshold
    Less,     // float or int < threshold
    Equals,   // int == threshold
    NotEqual, // int != threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A transition fires when all its conditions hold and, with an exit time, once the source
// state's normalised time has reached `exitTime` (each loop when `exitTime` < 1 and the
// state loops). Triggers named by its conditions are consumed when it fires.
class AnimatorStateTransition {
public:
    explicit AnimatorStateTransition(std::string destination) : m_destination(std::move(destination)) {}

    AnimatorStateTransition& If(std::string parameter);
    AnimatorStateTransition& IfNot(std::string parameter);
    AnimatorStateTransition& Greater(std::string parameter, float threshold);
    AnimatorStateTransition& Less(std::string parameter, float threshold);
    AnimatorStateTransition& Equals(std::string parameter, int value);
    AnimatorStateTransition& NotEqual(std::string parameter, int value);
    AnimatorStateTransition& ExitTime(float normalizedExitTime);
    // Cross-fade length: seconds, or a fraction of the source state's length when not fixed.
    AnimatorStateTransition& Duration(float duration, bool fixedDuration = true);
    // Normalised time at which the destination starts.
    AnimatorStateTransition& Offset(float normalizedOffset);
    // Any-state transitions only: may fire while the destination is already current.
    AnimatorStateTransition& CanTransitionToSelf(bool can);

    const std::string& destination() const { return m_destination; }
    const std::vector<AnimatorCondition>& conditions() const { return m_conditions; }
    bool hasExitTime() const { return m_hasExitTime; }
    float exitTime() const { return m_exitTime; }
    float duration() const { return m_duration; }
    bool hasFixedDuration() const { return m_fixedDuration; }
    float offset() const { return m_offset; }
    bool canTransitionToSelf() const { return m_canTransitionToSelf; }

private:
    AnimatorStateTransition& Add(AnimatorConditionMode mode, std::string parameter, float threshold);

    std::string m_destination;
    std::vector<AnimatorCondition> m_conditions;
    bool m_hasExitTime = false;
    float m_exitTime = 1.0f;
    float m_duration = 0.0f;
    bool m_fixedDuration = true;
    float m_offset = 0.0f;
    bool m_canTransitionToSelf = true;
};

// --- states ------------------------------------------------------------------------------
using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

class AnimatorState {
public:
    AnimatorState(std::string name, float length) : m_name(std::move(name)), m_length(length) {}

    const std::string& name() const { return m_name; }
    // Length of one play of the state's clip in seconds (at speed 1).
    float length() const { return m_length; }
    float speed() const { return m_speed; }
    bool loop() const { return m_loop; }
    const std::string& tag() const { return m_tag; }
    // Float parameter that multiplies the speed, or empty.
    const std::string& speedParameter() const { return m_speedParameter; }
    // Float parameter a blend tree on this state follows (the game reads it to pose), or empty.
    const std::string& blendParameter() const { return m_blendParameter; }

    AnimatorState& SetLength(float seconds);
    AnimatorState& SetSpeed(float speed);
    AnimatorState& SetLoop(bool loop);
    AnimatorState& SetTag(std::string tag);
    AnimatorState& SetSpeedParameter(std::string parameter);
    AnimatorState& SetBlendParameter(std::string parameter);

    // Transitions are tried in the order they were added.
    AnimatorStateTransition& AddTransition(std::string destination);
    const std::deque<AnimatorStateTransition>& transitions() const { return m_transitions; }

    // Each animator that uses the controller gets its own instance, made by `factory`.
    AnimatorState& AddBehaviour(StateBehaviourFactory factory);
    template <typename T>
    AnimatorState& AddBehaviour(std::function<void(T&)> configure = {})
    {
        return AddBehaviour([configure]() -> std::unique_ptr<StateMachineBehaviour> {
            auto behaviour = std::make_unique<T>();
            if (configure)
                configure(*behaviour);
            return behaviour;
        });
    }
    const std::vector<StateBehaviourFactory>& behaviours() const { return m_behaviours; }

private:
    std::string m_name;
    float m_length;
    float m_speed = 1.0f;
    bool m_loop = true;
    std::string m_tag;
    std::string m_speedParameter;
    std::string m_blendParameter;
    std::deque<AnimatorStateTransition> m_transitions;
    std::vector<StateBehaviourFactory> m_behaviours;
};

// --- layers ------------------------------------------------------------------------------
class AnimatorControllerLayer {
public:
    explicit AnimatorControllerLayer(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    float defaultWeight() const { return m_defaultWeight; }
    AnimatorControllerLayer& SetDefaultWeight(float weight);

    // The first state added is the default unless SetDefaultState names another.
    AnimatorState& AddState(std::string name, float length = 1.0f);
    AnimatorControllerLayer& SetDefaultState(std::string name);
    const std::string& defaultState() const { return m_defaultState; }
    AnimatorStateTransition& AddAnyStateTransition(std::string destination);

    const std::deque<AnimatorState>& states() const { return m_states; }
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return m_anyState; }

private:
    std::string m_name;
    float m_defaultWeight = 1.0f;
    std::string m_defaultState;
    std::deque<AnimatorState> m_states;
    std::deque<AnimatorStateTransition> m_anyState;
};

// --- the controller ----------------------------------------------------------------------
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorController& AddParameter(const AnimatorControllerParameter& parameter);
    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }

    // Layer 0 ("Base Layer") exists from the start; the shortcuts below act on it.
    AnimatorControllerLayer& AddLayer(std::string name);
    AnimatorControllerLayer& layer(int index)
    {
        AS_ASSERT(index >= 0 && index < static_cast<int>(m_layers.size()),
                  "AnimatorController::layer: index out of range");
        return m_layers[static_cast<std::size_t>(index)];
    }
    const std::deque<AnimatorControllerLayer>& layers() const { return m_layers; }

    AnimatorState& AddState(std::string name, float length = 1.0f) { return Base().AddState(std::move(name), length); }
    AnimatorStateTransition& AddAnyStateTransition(std::string destination)
    {
        return Base().AddAnyStateTransition(std::move(destination));
    }

    // Reports a resolution error once per controller (animators share it).
    void ReportOnce(const std::string& message) const;

private:
    AnimatorControllerLayer& Base() { return m_layers.front(); }

    std::string m_name;
    mutable std::vector<std::string> m_reported;
    std::vector<AnimatorControllerParameter> m_parameters;
    std::deque<AnimatorControllerLayer> m_layers{AnimatorControllerLayer("Base Layer")};
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;
