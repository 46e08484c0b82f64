/*
 * Steps layered state machines from parameter values: a bind copies a controller's parameters and
 * resolves its names to indices, and a step then advances state times, tests transitions, runs
 * cross-fades and notifies the state behaviours. Those callbacks may ask for another state or
 * controller in the middle of the work, so such requests go through one queue, m_pending, which is
 * applied when m_busy is zero. A layer has a current state and, while a cross-fade runs, a next
 * one (-1 otherwise). Layers point into the controller, which must therefore stay alive and
 * unchanged while it is bound.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace {
// Rounds of deferred jumps a single flush may run; a behaviour that restarts its state on
// every entry would otherwise loop for ever.
constexpr int kMaxFlushRounds = 16;

// Tells the keep-the-time marker from a real start time by comparing with half the marker, so no
// exact float equality is needed.
bool KeepTime(float t) { return t <= Animator::kKeepTime * 0.5f; }
} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// --- controller ----------------------------------------------------------------------------

void Animator::SetController(AnimatorControllerPtr controller) { RequestBind(std::move(controller)); }

// Binds the same controller anew: parameters return to their defaults, layers to their default
// states and weights, and the behaviours are made again. The states left this way get no
// OnStateExit.
void Animator::Rebind() { RequestBind(m_controller); }

// Queues the bind and applies it at once only when no step, callback or flush is running. Bind
// destroys the layers and behaviours those are working on, so it must not run underneath them.
void Animator::RequestBind(AnimatorControllerPtr controller)
{
    Pending p;
    p.bind = true;
    p.controller = std::move(controller);
    m_pending.push_back(std::move(p));
    if (m_busy == 0)
        FlushPending();
}

// Turns a transition's names into indices, so that a step compares no strings. It needs m_params
// and all of the layer's states in place. What cannot be resolved is reported and marked -1, which
// Holds reads as "does not fire".
Animator::ResolvedTransition Animator::Resolve(const AnimatorStateTransition& t, const Layer& layer,
                                               const std::string& where) const
{
    ResolvedTransition r{&t, -1, {}};
    const std::string prefix = "[Animator] controller \"" + m_controller->name() + "\", " + where + ": ";
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].state->name() == t.destination())
            r.destination = static_cast<int>(i);
    if (r.destination < 0)
        m_controller->ReportOnce(prefix + "no state \"" + t.destination() + "\"; the transition never fires");
    // With nothing to wait for, such a transition would hold on every step, so it is disabled
    // through its destination.
    if (t.conditions().empty() && !t.hasExitTime()) {
        m_controller->ReportOnce(prefix + "transition to \"" + t.destination() +
                                 "\" has neither conditions nor an exit time; it never fires");
        r.destination = -1;
    }
    using Mode = AnimatorConditionMode;
    using Type = AnimatorControllerParameterType;
    for (const AnimatorCondition& c : t.conditions()) {
        int index = FindParam(AnimatorStringToHash(c.parameter));
        if (index < 0) {
            m_controller->ReportOnce(prefix + "condition on unknown parameter \"" + c.parameter + "\"");
        } else {
            const Type type = m_params[static_cast<std::size_t>(index)].type;
            bool fits = false;
            // A test must suit the parameter's type: If takes a bool or a trigger, IfNot a bool,
            // the order tests a float or an int, and the equality tests an int. Greater on a bool,
            // for example, is reported and gets index -1.
            switch (c.mode) {
            case Mode::If: fits = type == Type::Bool || type == Type::Trigger; break;
            case Mode::IfNot: fits = type == Type::Bool; break;
            case Mode::Greater:
            case Mode::Less: fits = type == Type::Float || type == Type::Int; break;
            case Mode::Equals:
            case Mode::NotEqual: fits = type == Type::Int; break;
            }
            if (!fits) {
                m_controller->ReportOnce(prefix + "condition on " + AnimatorParameterTypeName(type) + " \"" +
                                         c.parameter + "\" does not fit its kind of test");
                index = -1;
            }
        }
        // A condition that failed to resolve is kept with index -1. Dropping it would leave the
        // transition with fewer conditions, and it would fire more readily than its data says.
        r.conditions.push_back(ResolvedCondition{c.mode, index, c.threshold});
    }
    return r;
}

// Replaces the whole runtime state, without any callbacks; the default states are entered by the
// next step. A null controller leaves the animator with no layers and no parameters. Call it
// through RequestBind, not directly.
void Animator::Bind(AnimatorControllerPtr controller)
{
    // The layers go before the controller is replaced, because they hold pointers to its states
    // and transitions.
    m_layers.clear();
    m_params.clear();
    m_paramHashes.clear();
    m_controller = std::move(controller);
    if (!m_controller)
        return;

    for (const AnimatorControllerParameter& p : m_controller->parameters()) {
        ParamValue v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its default says; defaultBool counts for bools alone.
        v.b = p.type == AnimatorControllerParameterType::Bool && p.defaultBool;
        m_params.push_back(v);
        m_paramHashes.push_back(AnimatorStringToHash(p.name));
    }

    for (const AnimatorControllerLayer& source : m_controller->layers()) {
        Layer& layer = m_layers.emplace_back();
        layer.source = &source;
        // The size is 1 just after the first layer is added, so that layer gets full weight and
        // its own default weight is ignored.
        layer.weight = m_layers.size() == 1 ? 1.0f : source.defaultWeight();
        for (const AnimatorState& s : source.states()) {
            ResolvedState rs;
            rs.state = &s;
            rs.shortHash = AnimatorStringToHash(s.name());
            // A state can be asked for by its short name or with its layer in front, as in
            // "Base.Idle"; FindState accepts either hash.
            rs.fullHash = AnimatorStringToHash(source.name() + "." + s.name());
            rs.tagHash = AnimatorStringToHash(s.tag());
            const std::string where = "state \"" + source.name() + "." + s.name() + "\"";
            // Returns -1 for an empty name, which is no error, and for a missing or non-float
            // parameter, which is reported. The readers then use 1 as the speed multiplier and 0
            // as the blend value.
            auto floatParam = [&](const std::string& name, const char* what) {
                if (name.empty())
                    return -1;
                const int index = FindParam(AnimatorStringToHash(name));
                if (index < 0 ||
                    m_params[static_cast<std::size_t>(index)].type != AnimatorControllerParameterType::Float) {
                    m_controller->ReportOnce("[Animator] controller \"" + m_controller->name() + "\", " + where + ": " +
                                             what + " \"" + name + "\" is not a float parameter");
                    return -1;
                }
                return index;
            };
            rs.speedParam = floatParam(s.speedParameter(), "speed parameter");
            rs.blendParam = floatParam(s.blendParameter(), "blend parameter");
            layer.states.push_back(std::move(rs));
        }
        // A second pass, because a transition may lead to a state further down the list, and
        // Resolve finds only states already added. The behaviour lists are appended in state
        // order, so behaviours[i] belongs to states[i].
        for (std::size_t i = 0; i < source.states().size(); ++i) {
            const AnimatorState& s = source.states()[i];
            const std::string where = "state \"" + source.name() + "." + s.name() + "\"";
            for (const AnimatorStateTransition& t : s.transitions())
                layer.states[i].transitions.push_back(Resolve(t, layer, where));
            auto& behaviours = layer.behaviours.emplace_back();
            // The factories run at each bind, so animators that share a controller do not share
            // what they hold here unless a factory hands out the same object. A factory that
            // returns null adds nothing.
            for (const StateBehaviourFactory& make : s.behaviours())
                if (auto b = make())
                    behaviours.push_back(std::move(b));
        }
        for (const AnimatorStateTransition& t : source.anyStateTransitions())
            layer.anyState.push_back(Resolve(t, layer, "layer \"" + source.name() + "\" any state"));

        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].state->name() == source.defaultState())
                layer.defaultState = static_cast<int>(i);
        // A layer with states always gets a current one; a layer without any stays at a negative
        // index, and StepLayer passes over it.
        if (layer.defaultState < 0 && !layer.states.empty()) {
            m_controller->ReportOnce("[Animator] controller \"" + m_controller->name() + "\", layer \"" +
                                     source.name() + "\": no default state \"" + source.defaultState() +
                                     "\"; using the first state");
            layer.defaultState = 0;
        }
        // The default state is current but not yet entered: OnStateEnter waits for the first step,
        // so a Play before that can still replace it unnoticed by the behaviours.
        layer.current = layer.defaultState;
    }
}

// --- parameters ----------------------------------------------------------------------------

int Animator::FindParam(int hash) const
{
    // m_paramHashes runs parallel to m_params, so the position found here is valid in both.
    for (std::size_t i = 0; i < m_paramHashes.size(); ++i)
        if (m_paramHashes[i] == hash)
            return static_cast<int>(i);
    return -1;
}

// Logs a given key once per animator, so a wrong name used on every frame does not flood the log.
// The key has to tell different problems apart.
void Animator::WarnOnce(const std::string& key, const std::string& message) const
{
    if (m_warned.insert(key).second)
        Log::Warning(message);
}

// Finds a parameter of exactly the given type; an int is not readable as a float. On failure it
// warns once and returns null, which Write and Read turn into "nothing" and zero.
const Animator::ParamValue* Animator::Param(int hash, AnimatorControllerParameterType type, std::string_view name) const
{
    const int index = m_controller ? FindParam(hash) : -1;
    if (index >= 0 && m_params[static_cast<std::size_t>(index)].type == type)
        return &m_params[static_cast<std::size_t>(index)];

    // Only the failures pay for the messages.
    const std::string shown = name.empty() ? "#" + std::to_string(hash) : std::string(name);
    const std::string who = "[Animator] " + (gameObject() ? gameObject()->name() : std::string("?")) + ": ";
    if (!m_controller)
        WarnOnce("no controller", who + "no controller; parameter \"" + shown + "\" is ignored");
    else if (index < 0)
        WarnOnce("missing " + shown, who + "parameter \"" + shown + "\" does not exist");
    else
        WarnOnce(std::string("type ") + AnimatorParameterTypeName(type) + " " + shown,
                 who + "parameter \"" + shown + "\" is a " +
                     AnimatorParameterTypeName(m_params[static_cast<std::size_t>(index)].type) + ", not a " +
                     AnimatorParameterTypeName(type));
    return nullptr;
}

Animator::ParamValue* Animator::Param(int hash, AnimatorControllerParameterType type, std::string_view name)
{
    // Casting const away is valid here because this overload is called on a non-const animator,
    // whose parameters are not const either.
    return const_cast<ParamValue*>(static_cast<const Animator*>(this)->Param(hash, type, name));
}

namespace {
using PT = AnimatorControllerParameterType;

// Makes `state` the layer's current state at `time`, with no cross-fade; returns the state it
// replaces and that state's time.
template <typename Layer>
std::pair<int, float> SwitchState(Layer& layer, int state, float time)
{
    // Taken before the overwrite, since the callers still need the old state and its time for
    // OnStateExit. Setting next to -1 also ends a running cross-fade, whose destination the caller
    // must save first if it has to be notified.
    const std::pair<int, float> old{layer.current, layer.time};
    layer.current = state;
    layer.time = time;
    layer.next = -1;
    return old;
}

// A parameter's field written or read through what Param found (nothing when it found none,
// having said why); a missing parameter reads as the field's zero.
template <typename P, typename V>
void Write(P* param, V P::*field, V value)
{
    if (param)
        param->*field = value;
}
template <typename P, typename V>
V Read(const P* param, V P::*field)
{
    return param ? param->*field : V{};
}
} // namespace

void Animator::SetBool(ParamKey key, bool value) { Write(Param(key.hash, PT::Bool, key.name), &ParamValue::b, value); }
bool Animator::GetBool(ParamKey key) const { return Read(Param(key.hash, PT::Bool, key.name), &ParamValue::b); }
void Animator::SetFloat(ParamKey key, float value)
{
    Write(Param(key.hash, PT::Float, key.name), &ParamValue::f, value);
}
float Animator::GetFloat(ParamKey key) const { return Read(Param(key.hash, PT::Float, key.name), &ParamValue::f); }
void Animator::SetInteger(ParamKey key, int value) { Write(Param(key.hash, PT::Int, key.name), &ParamValue::i, value); }
int Animator::GetInteger(ParamKey key) const { return Read(Param(key.hash, PT::Int, key.name), &ParamValue::i); }
// A trigger uses the same field as a bool and stays set until a transition that tests it fires, or
// until ResetTrigger.
void Animator::SetTrigger(ParamKey key) { Write(Param(key.hash, PT::Trigger, key.name), &ParamValue::b, true); }
void Animator::ResetTrigger(ParamKey key) { Write(Param(key.hash, PT::Trigger, key.name), &ParamValue::b, false); }
// Accepts a parameter of any type and logs nothing, so it can be used to probe for one.
bool Animator::HasParameter(std::string_view name) const { return FindParam(StringToHash(name)) >= 0; }

// --- playing states ------------------------------------------------------------------------

bool Animator::FindState(int hash, int layerHint, int& layerOut, int& stateOut) const
{
    // A negative hint searches the layers in order and the first match wins. The outputs are
    // written on success only.
    for (std::size_t li = 0; li < m_layers.size(); ++li) {
        if (layerHint >= 0 && static_cast<int>(li) != layerHint)
            continue;
        const Layer& layer = m_layers[li];
        for (std::size_t si = 0; si < layer.states.size(); ++si)
            if (layer.states[si].shortHash == hash || layer.states[si].fullHash == hash) {
                layerOut = static_cast<int>(li);
                stateOut = static_cast<int>(si);
                return true;
            }
    }
    return false;
}

// The search goes by hash; the name is passed along so that a warning can show it instead of the
// number.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    RequestPlay(StringToHash(stateName), stateName, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime)
{
    RequestPlay(stateNameHash, {}, layer, normalizedTime);
}

// The duration is a fraction of the current state's length, converted to seconds when the request
// is applied.
void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset)
{
    RequestPlay(StringToHash(stateName), stateName, layer, normalizedTimeOffset, normalizedTransitionDuration, true);
}

// Here the duration is in seconds and is used as given, however long the current state is.
void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float normalizedTimeOffset)
{
    RequestPlay(StringToHash(stateName), stateName, layer, normalizedTimeOffset, fixedTransitionDuration, false);
}

// Makes the fade's destination current at the time it has reached. It needs a running fade (next
// >= 0). BeginFade already sent OnStateEnter, so only the old state's exit is left to send, after
// the fields are switched, so that a behaviour that queries the animator sees the new state.
void Animator::FinishCrossFade(int layerIndex)
{
    Layer& layer = m_layers[static_cast<std::size_t>(layerIndex)];
    const int old = layer.current;
    const float oldTime = layer.time;
    layer.current = layer.next;
    layer.time = layer.nextTime;
    layer.next = -1;
    Notify(Call::Exit, layerIndex, old, oldTime);
}

// Stores the request and applies it at once when the animator is idle; from inside a callback it
// waits for the flush. The name is copied, since the caller's view may end before then.
void Animator::RequestPlay(int stateHash, std::string_view stateName, int layer, float normalizedTime, float fade,
                           bool fadeIsNormalized)
{
    Pending play;
    play.stateHash = stateHash;
    play.stateName = std::string(stateName);
    play.layer = layer;
    play.normalizedTime = normalizedTime;
    play.fade = fade;
    play.fadeIsNormalized = fadeIsNormalized;
    m_pending.push_back(std::move(play));
    if (m_busy == 0)
        FlushPending();
}

void Animator::FlushPending()
{
    // Raised so that a request made by a callback during the flush joins the next round instead of
    // starting a nested flush.
    ++m_busy;
    for (int round = 0; !m_pending.empty(); ++round) {
        // Sixteen batches are applied; whatever is queued after them is dropped with an error.
        if (round == kMaxFlushRounds) {
            Log::Error("[Animator] " + (gameObject() ? gameObject()->name() : std::string("?")) +
                       ": state behaviours keep restarting states; the remaining requests are dropped");
            m_pending.clear();
            break;
        }
        std::vector<Pending> batch;
        // The batch is moved out first, because callbacks may push to m_pending while it is being
        // walked. Requests keep their order, so a Play made after SetController finds the new
        // controller's states.
        batch.swap(m_pending);
        for (const Pending& p : batch) {
            if (p.bind)
                Bind(p.controller);
            else
                ApplyPlay(p);
        }
    }
    --m_busy;
}

// Handles a request in one of three ways: before the first step it just replaces the current
// state, with a fade it starts a cross-fade, and otherwise it switches at once. An unknown state
// leaves the layer as it was.
void Animator::ApplyPlay(const Pending& play)
{
    const std::string shown = play.stateName.empty() ? "#" + std::to_string(play.stateHash) : play.stateName;
    const std::string who = "[Animator] " + (gameObject() ? gameObject()->name() : std::string("?")) + ": ";
    if (!m_controller) {
        WarnOnce("no controller", who + "no controller; cannot play \"" + shown + "\"");
        return;
    }
    int li = -1, si = -1;
    if (!FindState(play.stateHash, play.layer, li, si)) {
        WarnOnce("state " + shown, who + "state \"" + shown + "\" not found");
        return;
    }
    Layer& layer = m_layers[static_cast<std::size_t>(li)];
    const bool keep = KeepTime(play.normalizedTime);
    // A state that has to be started without a given time begins at 0.
    const float startTime = keep ? 0.0f : play.normalizedTime;

    if (!layer.entered) {
        // Nothing was entered yet: the first step enters whatever is current then.
        SwitchState(layer, si, startTime);
        return;
    }

    if (play.fade > 0.0f) {
        if (layer.next >= 0)
            FinishCrossFade(li); // a new cross-fade ends the running one at once
        // Read after FinishCrossFade, so the length is that of the state now current: a fade of
        // 0.25 from a 2 s state takes 0.5 s.
        const float seconds = play.fadeIsNormalized
                                  ? play.fade * layer.states[static_cast<std::size_t>(layer.current)].state->length()
                                  : play.fade;
        BeginFade(li, si, startTime, seconds, false);
        return;
    }

    // Asking for the state that is already playing, with no time given, does not restart it. With
    // an explicit time, even 0, it is left and entered again.
    if (keep && layer.current == si && layer.next < 0)
        return;
    // A running fade has already entered its destination, so that state needs an exit too;
    // SwitchState clears next, hence the copies.
    const int oldNext = layer.next;
    const float oldNextTime = layer.nextTime;
    const auto [old, oldTime] = SwitchState(layer, si, startTime);
    Notify(Call::Exit, li, old, oldTime);
    if (oldNext >= 0)
        Notify(Call::Exit, li, oldNext, oldNextTime);
    Notify(Call::Enter, li, si, startTime);
}

// An index outside the layer, such as next when no fade runs, gives a default info that is not
// marked valid.
AnimatorStateInfo Animator::Info(const Layer& layer, int state, float time) const
{
    AnimatorStateInfo info;
    if (state < 0 || state >= static_cast<int>(layer.states.size()))
        return info;
    const ResolvedState& rs = layer.states[static_cast<std::size_t>(state)];
    info.valid = true;
    info.name = rs.state->name();
    info.shortNameHash = rs.shortHash;
    info.fullPathHash = rs.fullHash;
    info.tagHash = rs.tagHash;
    // The time is not wrapped: 2.25 means a quarter of the way through the third loop.
    info.normalizedTime = time;
    info.length = rs.state->length();
    info.speed = rs.state->speed();
    info.speedMultiplier = rs.speedParam >= 0 ? m_params[static_cast<std::size_t>(rs.speedParam)].f : 1.0f;
    info.loop = rs.state->loop();
    info.blendParameter = rs.state->blendParameter();
    info.blendValue = rs.blendParam >= 0 ? m_params[static_cast<std::size_t>(rs.blendParam)].f : 0.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= layerCount())
        return {};
    const Layer& l = m_layers[static_cast<std::size_t>(layer)];
    return Info(l, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= layerCount())
        return {};
    const Layer& l = m_layers[static_cast<std::size_t>(layer)];
    return Info(l, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < layerCount() && m_layers[static_cast<std::size_t>(layer)].next >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const
{
    AnimatorTransitionInfo info;
    if (!IsInTransition(layer))
        return info;
    const Layer& l = m_layers[static_cast<std::size_t>(layer)];
    info.valid = true;
    info.duration = l.fadeDuration;
    // The share of the fade that has passed: 0.1 s of 0.4 s gives 0.25.
    info.normalizedTime = l.fadeDuration > 0 ? std::clamp(l.fadeElapsed / l.fadeDuration, 0.0f, 1.0f) : 1.0f;
    info.anyState = l.fadeFromAnyState;
    return info;
}

int Animator::GetLayerIndex(std::string_view layerName) const
{
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].source->name() == layerName)
            return static_cast<int>(i);
    return -1;
}

std::string Animator::GetLayerName(int layer) const
{
    if (layer < 0 || layer >= layerCount())
        return {};
    return m_layers[static_cast<std::size_t>(layer)].source->name();
}

float Animator::GetLayerWeight(int layer) const
{
    if (layer < 0 || layer >= layerCount())
        return 0.0f;
    return m_layers[static_cast<std::size_t>(layer)].weight;
}

// The weight is stored for readers; StepLayer does not look at it, so a layer of weight 0 still
// advances and sends its callbacks. An index out of range is ignored.
void Animator::SetLayerWeight(int layer, float weight)
{
    if (layer < 0 || layer >= layerCount())
        return;
    m_layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// --- stepping ------------------------------------------------------------------------------

void Animator::Update()
{
    if (!m_controller)
        return;
    Evaluate(m_updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Unless the state is to be kept, the animator starts from its default states when it is stepped
// again.
void Animator::OnDisable()
{
    if (!m_keepStateOnDisable && m_controller)
        Rebind();
}

// Advances all layers by one step. A call from inside a step is refused, since it would advance
// layers that are halfway through their own.
void Animator::Evaluate(float deltaTime)
{
    if (m_evaluating) {
        Log::Error("[Animator] " + (gameObject() ? gameObject()->name() : std::string("?")) +
                   ": Evaluate called from inside its own step is ignored");
        return;
    }
    if (m_layers.empty())
        return;
    m_evaluating = true;
    ++m_busy;
    // A negative delta counts as 0, and a zero step still tests transitions and sends updates. The
    // speed scales the cross-fades as well, because StepLayer adds this same step to them.
    const float step = std::max(0.0f, deltaTime) * m_speed;
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        StepLayer(static_cast<int>(i), step);
    --m_busy;
    m_evaluating = false;
    // Requests made by callbacks during the step are applied here, after all layers have moved,
    // and so still within this call.
    if (m_busy == 0)
        FlushPending();
}

// Gives normalized time per second: speed 1.5 with a multiplier of 2 on a 3 s state is 1.5 * 2 / 3
// = 1, one full pass each second.
float Animator::StateRate(const Layer& layer, int state) const
{
    const ResolvedState& rs = layer.states[static_cast<std::size_t>(state)];
    const float multiplier = rs.speedParam >= 0 ? m_params[static_cast<std::size_t>(rs.speedParam)].f : 1.0f;
    return rs.state->speed() * multiplier / rs.state->length();
}

// Tells whether a transition may fire now: all conditions must be true and the exit time, if there
// is one, reached. It changes nothing; triggers are cleared in Fire, so one is not lost when
// another condition fails.
bool Animator::Holds(const ResolvedTransition& t, const Layer& layer, float prevTime) const
{
    if (t.destination < 0)
        return false;
    for (const ResolvedCondition& c : t.conditions) {
        if (c.param < 0)
            return false;
        const ParamValue& p = m_params[static_cast<std::size_t>(c.param)];
        const float value = p.type == PT::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = p.b; break;
        case AnimatorConditionMode::IfNot: ok = !p.b; break;
        case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
        case AnimatorConditionMode::Less: ok = value < c.threshold; break;
        // The threshold is a float, so it is rounded to the nearest int before the comparison.
        case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
        case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok)
            return false;
    }
    if (t.source->hasExitTime()) {
        const float exit = t.source->exitTime();
        const float now = layer.time;
        if (now < exit)
            return false;
        // A state that does not loop, or an exit time of 1 or more, needs no further test: exit
        // 2.5 holds from the middle of the third loop onwards.
        const bool loops = layer.states[static_cast<std::size_t>(layer.current)].state->loop();
        if (loops && exit < 1.0f) {
            // Once per loop: from the exit point to the end of the loop, or crossed this step.
            const float fraction = now - std::floor(now);
            // Catches a step that jumps over the exit point into the next loop. With exit 0.75,
            // going from 1.70 to 2.05 gives floor(0.95) = 0 and floor(1.30) = 1, so it counts
            // although the fraction is 0.05; going on to 2.10 gives 1 and 1, and it does not.
            const bool crossed = std::floor(prevTime - exit) < std::floor(now - exit);
            if (fraction < exit && !crossed)
                return false;
        }
    }
    return true;
}

// Starts a transition for which Holds was true, which also guarantees that the parameter indices
// are valid. Its triggers are cleared before BeginFade sends OnStateEnter, so a trigger set from
// that callback survives for a later step.
void Animator::Fire(int layerIndex, const ResolvedTransition& t, bool fromAnyState)
{
    for (const ResolvedCondition& c : t.conditions) {
        ParamValue& p = m_params[static_cast<std::size_t>(c.param)];
        if (p.type == PT::Trigger)
            p.b = false;
    }
    const Layer& layer = m_layers[static_cast<std::size_t>(layerIndex)];
    const float sourceLength = layer.states[static_cast<std::size_t>(layer.current)].state->length();
    // A duration that is not fixed is a fraction of the source state: 0.25 of a 2 s state is 0.5
    // s.
    const float seconds = t.source->hasFixedDuration() ? t.source->duration() : t.source->duration() * sourceLength;
    BeginFade(layerIndex, t.destination, t.source->offset(), seconds, fromAnyState);
}

// Enters the destination and leaves the old state current until FinishCrossFade. No fade may be
// running, as next would be overwritten without an exit: ApplyPlay finishes it first, and
// StepLayer fires only when there is none.
void Animator::BeginFade(int layerIndex, int destination, float destinationTime, float seconds, bool fromAnyState)
{
    Layer& layer = m_layers[static_cast<std::size_t>(layerIndex)];
    if (seconds <= 0.0f) {
        // With no duration the states change at once, but in a fade's order: the new one is
        // entered before the old one is left. ApplyPlay's direct switch exits first.
        const auto [old, oldTime] = SwitchState(layer, destination, destinationTime);
        Notify(Call::Enter, layerIndex, destination, destinationTime);
        Notify(Call::Exit, layerIndex, old, oldTime);
        return;
    }
    layer.next = destination;
    layer.nextTime = destinationTime;
    layer.fadeElapsed = 0.0f;
    layer.fadeDuration = seconds;
    layer.fadeFromAnyState = fromAnyState;
    Notify(Call::Enter, layerIndex, destination, destinationTime);
}

// Moves one layer on: enter on the first step, advance the times, then either carry on the fade or
// look for a transition, and last send the updates. The layer reference stays valid through the
// callbacks because m_busy holds back any bind.
void Animator::StepLayer(int index, float dt)
{
    Layer& layer = m_layers[static_cast<std::size_t>(index)];
    if (layer.current < 0)
        return;
    if (!layer.entered) {
        layer.entered = true;
        Notify(Call::Enter, index, layer.current, layer.time);
    }

    // Holds needs the time before this step to see whether an exit point was crossed.
    const float prevTime = layer.time;
    layer.time += dt * StateRate(layer, layer.current);
    // While a fade runs no transition is tested, so a trigger set meanwhile waits; testing resumes
    // on the step after the fade ends.
    if (layer.next >= 0) {
        layer.nextTime += dt * StateRate(layer, layer.next);
        // The fade counts seconds of the step, not normalized time, so the states' own speeds do
        // not change its length.
        layer.fadeElapsed += dt;
        if (layer.fadeElapsed >= layer.fadeDuration)
            FinishCrossFade(index);
    } else {
        const ResolvedTransition* fired = nullptr;
        bool fromAnyState = false;
        // Any-state transitions come before the state's own, and within a list the first that
        // holds wins, so their order is their priority.
        for (const ResolvedTransition& t : layer.anyState) {
            if (!t.source->canTransitionToSelf() && t.destination == layer.current)
                continue;
            if (Holds(t, layer, prevTime)) {
                fired = &t;
                fromAnyState = true;
                break;
            }
        }
        if (!fired)
            for (const ResolvedTransition& t : layer.states[static_cast<std::size_t>(layer.current)].transitions)
                if (Holds(t, layer, prevTime)) {
                    fired = &t;
                    break;
                }
        if (fired)
            Fire(index, *fired, fromAnyState);
    }

    // Sent after a possible change, so a state entered in this step also gets its first update in
    // it. During a fade both states are updated, the current one first.
    Notify(Call::Update, index, layer.current, layer.time);
    if (layer.next >= 0)
        Notify(Call::Update, index, layer.next, layer.nextTime);
}

void Animator::Notify(Call call, int layerIndex, int state, float time)
{
    if (state < 0)
        return;
    Layer& layer = m_layers[static_cast<std::size_t>(layerIndex)];
    auto& list = layer.behaviours[static_cast<std::size_t>(state)];
    if (list.empty())
        return;
    // Built once for the whole list, so the behaviours all see the same values even if one of them
    // changes a speed or blend parameter.
    const AnimatorStateInfo info = Info(layer, state, time);
    // While this is raised, Play or SetController from a behaviour is only queued, which keeps the
    // list and the behaviour being called alive.
    ++m_busy;
    for (std::size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour* b = list[i].get();
        switch (call) {
        case Call::Enter: b->OnStateEnter(*this, info, layerIndex); break;
        case Call::Update: b->OnStateUpdate(*this, info, layerIndex); break;
        case Call::Exit: b->OnStateExit(*this, info, layerIndex); break;
        }
    }
    --m_busy;
}
