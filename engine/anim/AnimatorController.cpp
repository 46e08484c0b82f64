/*
 * Builds the data an Animator plays from: a controller owns parameters and layers, a layer owns
 * states and any-state transitions, and a state owns its transitions and behaviour factories. The
 * chained setters correct some out-of-range numbers as they come in and return the object they
 * changed. Parameters and destination states are stored by name without a lookup, so they may be
 * named before they are defined. The name hash and the phase calculation used at run time are here
 * too.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Log.h"

namespace {
// Shortest length a state may have; a zero length would make normalised time infinite.
constexpr float kMinLength = 1.0e-3f;
} // namespace

int AnimatorStringToHash(std::string_view name)
{
    // 32-bit FNV-1a: stable across runs, so hashes can be kept in tables.
    uint32_t h = 2166136261u;
    for (const char c : name) {
        // Without the cast, a signed char of 0x80 or above would be sign-extended and flip the
        // upper bits too, so non-ASCII names would hash differently between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Hashes with the top bit set come out negative, so a negative value is a valid hash and not
    // an error mark.
    return static_cast<int>(h);
}

float AnimatorStateInfo::Phase() const
{
    // A state that does not loop holds its end: 2.25 gives 1, where a looping one gives 0.25.
    if (!loop)
        return std::clamp(normalizedTime, 0.0f, 1.0f);
    // floor rounds down, not towards zero, so time running backwards wraps as well: -0.25 - (-1) =
    // 0.75.
    const float f = normalizedTime - std::floor(normalizedTime);
    return f;
}

const char* AnimatorParameterTypeName(AnimatorControllerParameterType type)
{
    switch (type) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}

// --- transitions ---------------------------------------------------------------------------

AnimatorStateTransition& AnimatorStateTransition::Add(AnimatorConditionMode mode, std::string parameter,
                                                      float threshold)
{
    m_conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::If(std::string p)
{
    return Add(AnimatorConditionMode::If, std::move(p), 0);
}
AnimatorStateTransition& AnimatorStateTransition::IfNot(std::string p)
{
    return Add(AnimatorConditionMode::IfNot, std::move(p), 0);
}
AnimatorStateTransition& AnimatorStateTransition::Greater(std::string p, float v)
{
    return Add(AnimatorConditionMode::Greater, std::move(p), v);
}
AnimatorStateTransition& AnimatorStateTransition::Less(std::string p, float v)
{
    return Add(AnimatorConditionMode::Less, std::move(p), v);
}
AnimatorStateTransition& AnimatorStateTransition::Equals(std::string p, int v)
{
    // The threshold is a float, which holds integers exactly up to 16777216 in magnitude.
    return Add(AnimatorConditionMode::Equals, std::move(p), static_cast<float>(v));
}
AnimatorStateTransition& AnimatorStateTransition::NotEqual(std::string p, int v)
{
    return Add(AnimatorConditionMode::NotEqual, std::move(p), static_cast<float>(v));
}

AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedExitTime)
{
    // The flag is kept apart from the value because 0 is a valid exit time.
    m_hasExitTime = true;
    // There is no upper limit, so 2.5 is kept. With 0 as the first argument, std::max also turns
    // NaN into 0.
    m_exitTime = std::max(0.0f, normalizedExitTime);
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::Duration(float duration, bool fixedDuration)
{
    m_duration = std::max(0.0f, duration);
    m_fixedDuration = fixedDuration;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::Offset(float normalizedOffset)
{
    m_offset = std::max(0.0f, normalizedOffset);
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::CanTransitionToSelf(bool can)
{
    m_canTransitionToSelf = can;
    return *this;
}

// --- states --------------------------------------------------------------------------------

AnimatorState& AnimatorState::SetLength(float seconds)
{
    // The negated test also catches NaN, which fails every comparison. A length of 0.0005 is
    // raised to 0.001.
    if (!(seconds >= kMinLength)) {
        Log::Error("[Animator] state \"" + m_name + "\": length must be positive; using " + std::to_string(kMinLength));
        seconds = kMinLength;
    }
    m_length = seconds;
    return *this;
}

AnimatorState& AnimatorState::SetSpeed(float speed)
{
    m_speed = speed;
    return *this;
}

AnimatorState& AnimatorState::SetLoop(bool loop)
{
    m_loop = loop;
    return *this;
}

AnimatorState& AnimatorState::SetTag(std::string tag)
{
    m_tag = std::move(tag);
    return *this;
}

AnimatorState& AnimatorState::SetSpeedParameter(std::string parameter)
{
    m_speedParameter = std::move(parameter);
    return *this;
}

AnimatorState& AnimatorState::SetBlendParameter(std::string parameter)
{
    m_blendParameter = std::move(parameter);
    return *this;
}

AnimatorStateTransition& AnimatorState::AddTransition(std::string destination)
{
    // Transitions are tried in the order they were added, so an earlier one wins when several
    // hold. The result refers to the stored element; chained calls edit it in place.
    return m_transitions.emplace_back(std::move(destination));
}

AnimatorState& AnimatorState::AddBehaviour(StateBehaviourFactory factory)
{
    // Empty factories are dropped here, so code that creates the behaviours need not test for
    // them.
    if (factory)
        m_behaviours.push_back(std::move(factory));
    return *this;
}

// --- layers --------------------------------------------------------------------------------

AnimatorControllerLayer& AnimatorControllerLayer::SetDefaultWeight(float weight)
{
    m_defaultWeight = std::clamp(weight, 0.0f, 1.0f);
    return *this;
}

AnimatorState& AnimatorControllerLayer::AddState(std::string name, float length)
{
    // The first state added becomes the default unless SetDefaultState has already named one. The
    // name must be copied here, before the next statement moves it away.
    if (m_defaultState.empty())
        m_defaultState = name;
    AnimatorState& state = m_states.emplace_back(std::move(name), 1.0f);
    // Goes through the setter, so that the minimum length applies to this argument too.
    state.SetLength(length);
    return state;
}

AnimatorControllerLayer& AnimatorControllerLayer::SetDefaultState(std::string name)
{
    m_defaultState = std::move(name);
    return *this;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination)
{
    return m_anyState.emplace_back(std::move(destination));
}

// --- controller ----------------------------------------------------------------------------

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type)
{
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    return AddParameter(p);
}

AnimatorController& AnimatorController::AddParameter(const AnimatorControllerParameter& parameter)
{
    // Only names are compared: "Speed" as an int after "Speed" as a float is also refused, and the
    // first keeps its type and default.
    for (const auto& p : m_parameters)
        if (p.name == parameter.name) {
            Log::Error("[Animator] controller \"" + m_name + "\": parameter \"" + parameter.name +
                       "\" is already defined; the second definition is ignored");
            return *this;
        }
    m_parameters.push_back(parameter);
    return *this;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name)
{
    return m_layers.emplace_back(std::move(name));
}

void AnimatorController::ReportOnce(const std::string& message) const
{
    // Matches the whole text, so messages that differ in any detail are each logged once. The list
    // belongs to the controller, so animators sharing it do not repeat a message.
    if (std::find(m_reported.begin(), m_reported.end(), message) != m_reported.end())
        return;
    m_reported.push_back(message);
    Log::Error(message);
}
