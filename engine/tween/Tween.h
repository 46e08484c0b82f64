#pragma once
// Handles to tweens. A handle is a weak reference: once its tween is killed (or completes
// with auto-kill on, the default) the handle reads as dead and every call on it is a safe
// no-op, so a component may keep `Tween m_fillTween;` across frames without checks.
//
// Contents:
//   LoopType, TweenCallback
//   TweenHandle          state queries and controls shared by every handle
//   TweenOptions<Self>   fluent setters returning the handle's own type
//   Tween                a handle to any tween or sequence
//
// Rules every tween follows:
//   - Time: game-time tweens advance by Time::deltaTime() (time scale 0 freezes them, 100
//     speeds them up), unscaled ones (SetUpdate(true)) by Time::unscaledDeltaTime(). They
//     are stepped once per frame after Update, delayed calls and routines.
//   - A tween created (or restarted) during a frame starts advancing at the next frame's
//     step, so its clock starts at the game time of the frame that created it, like a
//     routine's wait. Settings may be changed until then.
//   - Start values are read when the tween first advances after its delay (for a nested
//     tween: when its sequence reaches it), not when it is created.
//   - Callbacks: OnStart once, when the tween first advances after its delay; OnUpdate
//     after each step that moved it; OnStepComplete at the end of every loop; OnComplete
//     once at the end of the last loop; OnKill when it dies by Kill, by kill-by-target or
//     by auto-kill after completing. A callback may kill, complete or restart its own tween
//     or any other, and may create tweens (they start at the next step).
//   - A tween whose target is a scene object (a Transform, a component, a game object) or
//     that is linked to one (SetLink) is dropped, without any callback, once that object
//     has been destroyed: it never writes to a destroyed object.
//   - A tween nested in a sequence belongs to the sequence: its delay becomes its offset in
//     the sequence, its time settings and controls are the sequence's; it can still be
//     killed on its own (by handle or by target), which takes it out of the sequence.
#include <functional>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"

class Transform;

enum class LoopType {
    Restart,     // each loop starts again from the start values
    Yoyo,        // every other loop plays backwards
    Incremental, // each loop continues from where the previous ended (value tweens and
                 // Euler rotations; quaternion rotations and sequences replay as Restart)
};

using TweenCallback = std::function<void()>;

namespace detail {
class TweenCore;
struct HandleAccess;
} // namespace detail

class TweenHandle {
public:
    // Alive: not killed (a completed tween with auto-kill off stays alive).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Alive, not paused, not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsNested() const;
    // Seconds of one loop, or of all loops (infinity for endless loops); the delay is not
    // included. A dead handle answers 0.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended (all loops, or within the current loop).
    float Elapsed(bool includeLoops = true) const;
    // Elapsed over Duration, in [0, 1] (0 for endless loops when includeLoops).
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    const void* Target() const;

    // Controls. A nested tween only accepts Kill; the others log a warning.
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop for endless loops): every remaining nested
    // tween reaches its end and every remaining callback runs, in order.
    void Complete();

    bool operator==(const TweenHandle& other) const;

protected:
    TweenHandle() = default;

    std::shared_ptr<detail::TweenCore> Lock() const;
    void DoSetEase(Ease ease, float overshoot, float period);
    void DoSetEaseFunction(EaseFunction ease);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetLoops(int loops);
    void DoSetUpdate(bool unscaled);
    void DoSetAutoKill(bool autoKill);
    void DoSetRelative(bool relative);
    void DoSetTarget(const void* target, std::weak_ptr<void> guard, bool guarded);
    void DoSetTarget(const Transform* transform);
    void DoSetLink(std::weak_ptr<void> watch, bool linked);
    enum class Hook { Start, Update, StepComplete, Complete, Kill };
    void DoSetCallback(Hook hook, TweenCallback callback);
    void DoPause();
    void DoPlay();
    void DoTogglePause();
    void DoRestart(bool includeDelay);

    std::weak_ptr<detail::TweenCore> m_core;

    friend struct detail::HandleAccess;
};

// Fluent setters. Each returns a copy of the handle (a cheap weak reference), so chains
// like `DOMove(t, p, 1).SetEase(Ease::InOutQuad).OnComplete(...)` can be stored directly.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    // `overshoot`: Back overshoot or Elastic amplitude (negative: the ease's default);
    // `period`: Elastic period (0: default).
    Self SetEase(Ease ease, float overshoot = -1.0f, float period = 0.0f)
    {
        DoSetEase(ease, overshoot, period);
        return Me();
    }
    // A custom ease (see EaseCurve::AsEase for keyframed curves).
    Self SetEase(EaseFunction ease)
    {
        DoSetEaseFunction(std::move(ease));
        return Me();
    }
    // Waits this many seconds before starting (once, not before each loop).
    Self SetDelay(float seconds)
    {
        DoSetDelay(seconds);
        return Me();
    }
    // -1 loops for ever; 0 and 1 both play once. Without a type, the default loop type.
    Self SetLoops(int loops)
    {
        DoSetLoops(loops);
        return Me();
    }
    Self SetLoops(int loops, LoopType type)
    {
        DoSetLoops(loops, type);
        return Me();
    }
    // true: driven by unscaled time (runs while the game's time scale is 0).
    Self SetUpdate(bool unscaled)
    {
        DoSetUpdate(unscaled);
        return Me();
    }
    // false: a completed tween stays alive (and can be restarted) until killed.
    Self SetAutoKill(bool autoKill = true)
    {
        DoSetAutoKill(autoKill);
        return Me();
    }
    // The end value is an offset from the start value read when the tween starts.
    Self SetRelative(bool relative = true)
    {
        DoSetRelative(relative);
        return Me();
    }
    // The identity used by Tweens::KillTweensOf. Scene objects (components, game objects)
    // also guard the tween: it is dropped once they are destroyed.
    Self SetTarget(const void* target)
    {
        DoSetTarget(target, {}, false);
        return Me();
    }
    Self SetTarget(std::nullptr_t)
    {
        DoSetTarget(nullptr, {}, false);
        return Me();
    }
    Self SetTarget(const Transform* transform)
    {
        DoSetTarget(transform);
        return Me();
    }
    template <Watchable T>
    Self SetTarget(const T* object)
    {
        if (object)
            DoSetTarget(object, object->LifeWatch(), true);
        else
            DoSetTarget(nullptr, {}, false);
        return Me();
    }
    // Kills the tween (silently) once `object` is destroyed; null removes the link. Off
    // unless set.
    template <Watchable T>
    Self SetLink(const T* object)
    {
        if (object)
            DoSetLink(object->LifeWatch(), true);
        else
            DoSetLink({}, false);
        return Me();
    }
    Self OnStart(TweenCallback callback)
    {
        DoSetCallback(Hook::Start, std::move(callback));
        return Me();
    }
    Self OnUpdate(TweenCallback callback)
    {
        DoSetCallback(Hook::Update, std::move(callback));
        return Me();
    }
    Self OnStepComplete(TweenCallback callback)
    {
        DoSetCallback(Hook::StepComplete, std::move(callback));
        return Me();
    }
    Self OnComplete(TweenCallback callback)
    {
        DoSetCallback(Hook::Complete, std::move(callback));
        return Me();
    }
    Self OnKill(TweenCallback callback)
    {
        DoSetCallback(Hook::Kill, std::move(callback));
        return Me();
    }
    Self Pause()
    {
        DoPause();
        return Me();
    }
    Self Play()
    {
        DoPlay();
        return Me();
    }
    Self TogglePause()
    {
        DoTogglePause();
        return Me();
    }
    // Back to the start values and playing again; the tween then advances from the next
    // frame's step.
    Self Restart(bool includeDelay = true)
    {
        DoRestart(includeDelay);
        return Me();
    }

private:
    Self Me() const { return static_cast<const Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    // Any handle (a Sequence too) viewed as a plain Tween.
    Tween(const TweenHandle& other) : TweenOptions<Tween>() { static_cast<TweenHandle&>(*this) = other; }
};
