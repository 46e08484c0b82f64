#pragma once
// The animator component: parameter values, the state each controller layer plays, the
// transitions between states and the state behaviours. It drives no skeleton: game code
// poses its procedural characters from GetCurrentAnimatorStateInfo (state, normalised time)
// and, during a cross-fade, from the next state and the transition's progress.
//
// Stepping: once a frame in Update, on game time (deltaTime × speed; time scale 0 holds it)
// or on unscaled time with UpdateMode::UnscaledTime. Per layer and step:
//   1. the first step enters the current state (OnStateEnter), so that creation code may
//      set parameters or Play before anything is entered;
//   2. normalised times advance (the destination's too, during a cross-fade);
//   3. a running cross-fade progresses and, at its end, exits the source state; otherwise
//      the any-state transitions and then the current state's are tried in order, and the
//      first that holds fires (one per layer and step);
//   4. OnStateUpdate for the current state (and the destination during a cross-fade).
//
// Parameters are set and read by name or by hash (StringToHash). An unknown name, or a
// name of another type, logs a warning once per animator and name and changes nothing.
// Disabling the animator (or its object) resets it to the controller's defaults, unless
// keepAnimatorStateOnDisable is set.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // --- controller --------------------------------------------------------------------
    // Takes the controller: parameters at their defaults, every layer on its default state
    // at time 0, new behaviour instances. Null clears it.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& runtimeAnimatorController() const { return m_controller; }
    bool HasController() const { return m_controller != nullptr; }
    // Back to the controller's defaults (as if it had just been set).
    void Rebind();

    // --- parameters --------------------------------------------------------------------
    // A parameter named by its name or by its hash (StringToHash); warnings show the name
    // when there is one.
    struct ParamKey {
        ParamKey(int id) : hash(id) {}
        ParamKey(std::string_view n) : hash(AnimatorStringToHash(n)), name(n) {}
        ParamKey(const char* n) : ParamKey(std::string_view(n)) {}
        ParamKey(const std::string& n) : ParamKey(std::string_view(n)) {}
        int hash = 0;
        std::string_view name;
    };
    void SetBool(ParamKey key, bool value);
    bool GetBool(ParamKey key) const;
    void SetFloat(ParamKey key, float value);
    float GetFloat(ParamKey key) const;
    void SetInteger(ParamKey key, int value);
    int GetInteger(ParamKey key) const;
    // A trigger stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(ParamKey key);
    void ResetTrigger(ParamKey key);
    bool HasParameter(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(m_params.size()); }

    // --- playing states ----------------------------------------------------------------
    static constexpr float kKeepTime = -1.0e30f;
    // Jumps to a state ("Idle" or "Base Layer.Idle"); layer -1 searches every layer. With
    // the default time an already current state goes on; any given time restarts it there
    // (and re-enters it). Any cross-fade in progress ends.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // Cross-fades to a state over a fraction of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // Same with the fade in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float normalizedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the cross-fade in progress (invalid when none).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    int GetLayerIndex(std::string_view layerName) const; // -1 when unknown
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // --- playback settings -------------------------------------------------------------
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    UpdateMode updateMode() const { return m_updateMode; }
    void SetUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    bool keepAnimatorStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    // Advances the animator by `deltaTime` seconds (before `speed`). The Update hook calls
    // it with the frame time; tests and tools may call it directly.
    void Evaluate(float deltaTime);

    // The first behaviour of type T on any state, or all of them.
    template <typename T>
    T* GetBehaviour() const
    {
        for (const auto& layer : m_layers)
            for (const auto& state : layer.behaviours)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get()))
                        return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetBehaviours() const
    {
        std::vector<T*> out;
        for (const auto& layer : m_layers)
            for (const auto& state : layer.behaviours)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get()))
                        out.push_back(t);
        return out;
    }

    void Update() override;
    void OnDisable() override;

private:
    struct ParamValue {
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct ResolvedCondition {
        AnimatorConditionMode mode;
        int param; // -1: unresolved, never holds
        float threshold;
    };
    struct ResolvedTransition {
        const AnimatorStateTransition* source;
        int destination; // -1: unresolved, never fires
        std::vector<ResolvedCondition> conditions;
    };
    struct ResolvedState {
        const AnimatorState* state = nullptr;
        int shortHash = 0, fullHash = 0, tagHash = 0;
        int speedParam = -1, blendParam = -1;
        std::vector<ResolvedTransition> transitions;
    };
    struct Layer {
        const AnimatorControllerLayer* source = nullptr;
        std::vector<ResolvedState> states;
        std::vector<ResolvedTransition> anyState;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours; // per state
        int defaultState = -1;
        float weight = 1.0f;
        bool entered = false;
        int current = -1;
        float time = 0.0f;
        int next = -1; // cross-fade destination
        float nextTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        bool fadeFromAnyState = false;
    };
    // Jumps, cross-fades and rebinds asked for while the animator is stepping or calling its
    // behaviours wait until that is over, then run in order (see FlushPending).
    struct Pending {
        bool bind = false;
        AnimatorControllerPtr controller; // bind
        int stateHash = 0;                // play
        std::string stateName;
        int layer = -1;
        float normalizedTime = kKeepTime;
        float fade = 0.0f; // <= 0: jump
        bool fadeIsNormalized = false;
    };

    void RequestBind(AnimatorControllerPtr controller);
    void Bind(AnimatorControllerPtr controller);
    ResolvedTransition Resolve(const AnimatorStateTransition& t, const Layer& layer, const std::string& where) const;
    int FindParam(int hash) const;
    ParamValue* Param(int hash, AnimatorControllerParameterType type, std::string_view name);
    const ParamValue* Param(int hash, AnimatorControllerParameterType type, std::string_view name) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    bool FindState(int hash, int layerHint, int& layerOut, int& stateOut) const;
    // `stateName` (may be empty) is kept for the messages; a fade of 0 jumps.
    void RequestPlay(int stateHash, std::string_view stateName, int layer, float normalizedTime, float fade = 0.0f,
                     bool fadeIsNormalized = false);
    void ApplyPlay(const Pending& play);
    void FlushPending();

    void StepLayer(int index, float dt);
    float StateRate(const Layer& layer, int state) const; // normalised time per second
    bool Holds(const ResolvedTransition& t, const Layer& layer, float prevTime) const;
    void Fire(int layerIndex, const ResolvedTransition& t, bool fromAnyState);
    void BeginFade(int layerIndex, int destination, float destinationTime, float seconds, bool fromAnyState);

    AnimatorStateInfo Info(const Layer& layer, int state, float time) const;
    enum class Call { Enter, Update, Exit };
    void Notify(Call call, int layerIndex, int state, float time);
    // The cross-fade's destination becomes the current state; the source exits.
    void FinishCrossFade(int layerIndex);

    AnimatorControllerPtr m_controller;
    std::vector<ParamValue> m_params;
    std::vector<int> m_paramHashes;
    std::vector<Layer> m_layers;
    float m_speed = 1.0f;
    UpdateMode m_updateMode = UpdateMode::Normal;
    bool m_keepStateOnDisable = false;
    int m_busy = 0; // > 0 while stepping, calling behaviours or flushing
    bool m_evaluating = false;
    std::vector<Pending> m_pending;
    mutable std::unordered_set<std::string> m_warned;
};
