#pragma once
// Engine-internal: the state behind tween handles, shared by the tween sources only.
//
// A tween's time is `elapsed` seconds after its delay, loops included. GotoElapsed moves it
// there: forwards it finishes each loop on the way (OnStepComplete) and fires callbacks;
// silently (fire = false, used for rewinds and yoyo legs of a parent) it only sets values.
// Every move, kill, completion and restart bumps `serial`, so code that runs callbacks can
// tell when one of them killed or moved the tween under it and stop at once.
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class TweenManager;

namespace detail {

class SequenceCore;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore();
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings --------------------------------------------------------------------
    Ease ease;
    float overshoot = -1.0f;
    float period = 0.0f;
    EaseFunction customEase;
    float delay = 0.0f;
    int loops = 1; // -1: endless
    LoopType loopType;
    bool unscaled = false;
    bool autoKill;
    bool relative = false;
    const void* target = nullptr;
    std::weak_ptr<void> guard; // the target object's life, when it is a scene object
    bool guarded = false;
    std::weak_ptr<void> link;
    bool linked = false;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- state -----------------------------------------------------------------------
    SequenceCore* parent = nullptr; // owner when nested
    bool isSequence = false;
    bool active = true;
    bool playing = true;
    bool started = false;
    bool complete = false;
    double delayLeft = 0;
    double elapsed = 0;
    int loop = 0;
    int heldFrame = 0; // frame in which it was created or restarted: not stepped in it
    unsigned serial = 0;
    const TweenManager* owner = nullptr; // the manager that adopted it (never dereferenced)
    uint64_t order = 0;                  // adoption order in its manager

    // Seconds of one loop.
    virtual double CycleDuration() const = 0;
    double TotalDuration() const; // infinity for endless loops
    // Reads the start values (first advance).
    virtual void Startup() {}
    // Shows the loop `loopIndex` at `pos` seconds of the forward timeline (`frac` = pos over
    // the cycle duration, 1 for instant tweens).
    virtual void Render(double pos, double frac, int loopIndex, bool fire) = 0;
    // A new loop begins (restart loops of sequences rewind their children).
    virtual void BeginCycle(int /*loopIndex*/) {}
    // Back to the start values, silently.
    virtual void Rewind();
    virtual void KillChildren(bool fireCallbacks) { (void)fireCallbacks; }

    float EaseAt(double frac) const;
    bool GuardLost() const;
    bool Interrupted(unsigned since) const { return !active || serial != since; }

    // Top-level frame advance: delay, then time; auto-kill once complete.
    void Step(double dt);
    void GotoElapsed(double to, bool fire);
    void CompleteNow();
    void KillNow(bool fireCallbacks);
    void RestartNow(bool includeDelay);

    static void Fire(const TweenCallback& callback)
    {
        if (callback) {
            const TweenCallback copy = callback; // the callback may replace itself
            copy();
        }
    }

private:
    double CyclePos(int loopIndex, double pos, double cycle) const;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0;
        double duration = 0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        TweenCallback callback;
        double local = -1; // where this sequence last put the nested tween; -1: not entered
    };

    SequenceCore();

    double CycleDuration() const override { return m_duration; }
    void Render(double pos, double frac, int loopIndex, bool fire) override;
    void BeginCycle(int loopIndex) override;
    void Rewind() override;
    void KillChildren(bool fireCallbacks) override;

    // Building (false + error log when not allowed).
    bool CanBuild(const char* operation) const;
    bool Nest(const std::shared_ptr<TweenCore>& tween, double at, const char* operation);
    void AddCallback(double at, TweenCallback callback, bool first);
    void Shift(double seconds);
    void Extend(double seconds) { m_duration += seconds; }
    double Duration() const { return m_duration; }
    double LastStart() const { return m_lastStart; }
    bool Contains(const TweenCore* tween) const;

    // Kills the nested tweens (at any depth) whose target is `target`.
    int KillNestedOf(const void* target, bool complete);
    bool HasNestedOf(const void* target) const;

private:
    void Timeline(double to, bool fire);
    bool Forward(double mark, bool fire, unsigned since);
    bool Backward(double mark, unsigned since);

    std::vector<Item> m_items;
    double m_duration = 0;
    double m_lastStart = 0;
    double m_cursor = -1; // timeline position shown; -1: before the start
};

// Creates handles around cores and reads cores out of handles (tween sources only).
struct HandleAccess {
    template <class H>
    static H Make(const std::shared_ptr<TweenCore>& core)
    {
        H handle;
        static_cast<TweenHandle&>(handle).m_core = core;
        return handle;
    }
    static std::shared_ptr<TweenCore> Core(const TweenHandle& handle) { return handle.m_core.lock(); }
};

// Hands a new top-level tween to the current scene's manager. Without a scene it logs an
// error naming `creator` and answers false (the caller then returns a dead handle).
bool Register(const std::shared_ptr<TweenCore>& core, const char* creator);

template <class H>
H Create(const std::shared_ptr<TweenCore>& core, const char* creator)
{
    return Register(core, creator) ? HandleAccess::Make<H>(core) : H{};
}

} // namespace detail
