/*
 * Implements the handle side of tweens: queries, setters and controls that act on a shared core
 * the handle refers to only weakly. Calls that need the core go through Lock, which answers null
 * for an expired or killed one, so they fall back to a neutral value or do nothing. Setters mostly
 * write fields for the core to use later, while Kill, Complete and Restart hand over to the core's
 * own methods. Controls that a sequence owns are first checked by RefuseNested.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {
// Controls that belong to the sequence when the tween is nested.
bool RefuseNested(const detail::TweenCore& core, const char* operation)
{
    if (!core.parent)
        return false;
    Log::Warning(std::string("[Tweens] ") + operation +
                 ": the tween is nested in a sequence; control the sequence instead");
    return true;
}
} // namespace

// The returned shared_ptr keeps the core alive for the rest of the caller, even if a callback run
// meanwhile kills the tween.
std::shared_ptr<detail::TweenCore> TweenHandle::Lock() const
{
    std::shared_ptr<detail::TweenCore> core = m_core.lock();
    // A killed core can still be held by another owner, so an unexpired reference alone does not
    // mean the tween is alive.
    if (core && !core->active)
        core.reset();
    return core;
}

bool TweenHandle::IsActive() const { return Lock() != nullptr; }

bool TweenHandle::IsPlaying() const
{
    const auto core = Lock();
    if (!core)
        return false;
    // A nested tween plays only if every enclosing sequence is unpaused too. Completion is tested
    // on the tween itself, not on its parents.
    for (const detail::TweenCore* c = core.get(); c; c = c->parent)
        if (!c->playing || (c == core.get() && c->complete))
            return false;
    return true;
}

bool TweenHandle::IsComplete() const
{
    const auto core = Lock();
    return core && core->complete;
}

bool TweenHandle::IsNested() const
{
    const auto core = Lock();
    return core && core->parent;
}

float TweenHandle::Duration(bool includeLoops) const
{
    const auto core = Lock();
    if (!core)
        return 0;
    return static_cast<float>(includeLoops ? core->TotalDuration() : core->CycleDuration());
}

float TweenHandle::Elapsed(bool includeLoops) const
{
    const auto core = Lock();
    if (!core)
        return 0;
    if (includeLoops)
        return static_cast<float>(core->elapsed);
    // On completion the current loop reads as full, whatever the subtraction below would give.
    if (core->complete)
        return static_cast<float>(core->CycleDuration());
    // With 2-second loops, 3.5 seconds elapsed and loop 1, this gives 1.5.
    return static_cast<float>(core->elapsed - core->loop * core->CycleDuration());
}

float TweenHandle::ElapsedPercentage(bool includeLoops) const
{
    const auto core = Lock();
    if (!core)
        return 0;
    const double total = includeLoops ? core->TotalDuration() : core->CycleDuration();
    // Endless loops have no meaningful fraction of the whole, so they answer 0. With includeLoops
    // false the total is one cycle and the fraction is still computed.
    if (std::isinf(total))
        return 0;
    // Handles zero-length tweens before the division: 1 once complete, 0 before.
    if (total <= 0 || core->complete)
        return core->complete ? 1.0f : 0.0f;
    return static_cast<float>(Elapsed(includeLoops) / total);
}

int TweenHandle::CompletedLoops() const
{
    const auto core = Lock();
    if (!core)
        return 0;
    return core->complete ? std::max(1, core->loops) : core->loop;
}

int TweenHandle::Loops() const
{
    const auto core = Lock();
    return core ? core->loops : 0;
}

float TweenHandle::Delay() const
{
    const auto core = Lock();
    return core ? core->delay : 0.0f;
}

const void* TweenHandle::Target() const
{
    const auto core = Lock();
    return core ? core->target : nullptr;
}

// Compares ownership rather than locked pointers, so copies of a handle stay equal after their
// tween dies, and two default handles are equal.
bool TweenHandle::operator==(const TweenHandle& other) const
{
    return !m_core.owner_before(other.m_core) && !other.m_core.owner_before(m_core);
}

void TweenHandle::Kill(bool complete)
{
    const auto core = Lock();
    if (!core)
        return;
    if (complete) {
        // A nested tween is moved to its own end here instead of through CompleteNow, and only
        // while its guard still holds, so a destroyed target is not written to.
        if (core->parent) {
            if (!core->GuardLost())
                core->GotoElapsed(core->TotalDuration(), true);
        } else {
            core->CompleteNow();
        }
    }
    core->KillNow(true);
}

void TweenHandle::Complete()
{
    const auto core = Lock();
    if (!core || RefuseNested(*core, "Complete"))
        return;
    core->CompleteNow();
}

void TweenHandle::DoSetEase(Ease ease, float overshoot, float period)
{
    if (const auto core = Lock()) {
        // Unset is resolved to the default ease now, so changing the default later does not affect
        // this tween.
        core->ease = ease == Ease::Unset ? Tweens::DefaultEase() : ease;
        core->overshoot = overshoot;
        core->period = period;
        // Drops any custom function set earlier, so the last SetEase call wins.
        core->customEase = nullptr;
    }
}

void TweenHandle::DoSetEaseFunction(EaseFunction ease)
{
    if (const auto core = Lock())
        core->customEase = std::move(ease);
}

void TweenHandle::DoSetDelay(float seconds)
{
    const auto core = Lock();
    if (!core || RefuseNested(*core, "SetDelay"))
        return;
    if (core->started) {
        Log::Warning("[Tweens] SetDelay: the tween has already started");
        return;
    }
    core->delay = std::max(0.0f, seconds);
    // The remaining wait is reset with the delay, so a call made during the wait starts it again
    // in full.
    core->delayLeft = core->delay;
}

void TweenHandle::DoSetLoops(int loops, LoopType type)
{
    const auto core = Lock();
    if (!core || RefuseNested(*core, "SetLoops"))
        return;
    // Any negative count becomes -1 (endless) and 0 becomes 1, so -3 is stored as -1.
    core->loops = loops < 0 ? -1 : std::max(1, loops);
    core->loopType = type;
}

void TweenHandle::DoSetLoops(int loops)
{
    const auto core = Lock();
    // Keeps the loop type already on the core. The Restart fallback only fills the argument for a
    // dead handle, where the call does nothing.
    DoSetLoops(loops, core ? core->loopType : LoopType::Restart);
}

void TweenHandle::DoSetUpdate(bool unscaled)
{
    if (const auto core = Lock())
        core->unscaled = unscaled;
}

void TweenHandle::DoSetAutoKill(bool autoKill)
{
    if (const auto core = Lock())
        core->autoKill = autoKill;
}

void TweenHandle::DoSetRelative(bool relative)
{
    const auto core = Lock();
    if (!core)
        return;
    // The start values have been read by then, so the offset can no longer be applied to them.
    if (core->started) {
        Log::Warning("[Tweens] SetRelative: the tween has already started");
        return;
    }
    core->relative = relative;
}

void TweenHandle::DoSetTarget(const void* target, std::weak_ptr<void> guard, bool guarded)
{
    if (const auto core = Lock()) {
        core->target = target;
        core->guard = std::move(guard);
        // An empty weak_ptr looks the same as an expired one, so this flag tells "no guard" from
        // "guarded object destroyed".
        core->guarded = guarded;
        // The manager is told after the new target is stored, and only if it is the one that owns
        // this core.
        if (TweenManager* manager = TweenManager::Current(); manager && core->owner == manager)
            manager->NoteTarget(core);
    }
}

void TweenHandle::DoSetTarget(const Transform* transform)
{
    // The lifetime watched is the game object's, while the transform stays the identity used for
    // kill-by-target. Without a game object the target is set unguarded.
    if (transform && transform->gameObject())
        DoSetTarget(transform, transform->gameObject()->LifeWatch(), true);
    else
        DoSetTarget(transform, {}, false);
}

void TweenHandle::DoSetLink(std::weak_ptr<void> watch, bool linked)
{
    if (const auto core = Lock()) {
        core->linked = linked;
        core->link = std::move(watch);
    }
}

void TweenHandle::DoSetCallback(Hook hook, TweenCallback callback)
{
    const auto core = Lock();
    if (!core)
        return;
    // Each hook holds one callback, so setting it again replaces the previous one.
    switch (hook) {
    case Hook::Start: core->onStart = std::move(callback); break;
    case Hook::Update: core->onUpdate = std::move(callback); break;
    case Hook::StepComplete: core->onStepComplete = std::move(callback); break;
    case Hook::Complete: core->onComplete = std::move(callback); break;
    case Hook::Kill: core->onKill = std::move(callback); break;
    }
}

void TweenHandle::DoPause()
{
    const auto core = Lock();
    if (core && !RefuseNested(*core, "Pause"))
        core->playing = false;
}

void TweenHandle::DoPlay()
{
    const auto core = Lock();
    if (core && !RefuseNested(*core, "Play"))
        core->playing = true;
}

void TweenHandle::DoTogglePause()
{
    const auto core = Lock();
    if (core && !RefuseNested(*core, "TogglePause"))
        core->playing = !core->playing;
}

void TweenHandle::DoRestart(bool includeDelay)
{
    const auto core = Lock();
    if (core && !RefuseNested(*core, "Restart"))
        core->RestartNow(includeDelay);
}
