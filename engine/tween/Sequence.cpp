/*
 * Forwards each building call to the SequenceCore behind the handle. Every method first goes
 * through Builder; when that refuses, the method changes nothing and still returns the handle, so
 * a chain of calls can go on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

#include "engine/tween/TweenCore.h"

namespace {
// Returns null for a dead handle, a core that is no sequence, or one that CanBuild refuses. The
// caller owns `keep`, which holds the core alive while the returned raw pointer is in use.
detail::SequenceCore* Builder(const TweenHandle& handle, std::shared_ptr<detail::TweenCore>& keep,
                              const char* operation)
{
    keep = detail::HandleAccess::Core(handle);
    if (!keep || !keep->isSequence) {
        Log::Error(std::string("[Tweens] Sequence.") + operation + ": the sequence is dead");
        return nullptr;
    }
    auto* sequence = static_cast<detail::SequenceCore*>(keep.get());
    return sequence->CanBuild(operation) ? sequence : nullptr;
}
} // namespace

Sequence Sequence::Append(const Tween& tween)
{
    std::shared_ptr<detail::TweenCore> keep;
    // Duration() is read before Nest runs, so the tween starts where the timeline ended until now.
    if (auto* s = Builder(*this, keep, "Append"))
        s->Nest(detail::HandleAccess::Core(tween), s->Duration(), "Append");
    return *this;
}

Sequence Sequence::Prepend(const Tween& tween)
{
    std::shared_ptr<detail::TweenCore> keep;
    if (auto* s = Builder(*this, keep, "Prepend")) {
        const auto core = detail::HandleAccess::Core(tween);
        // Tested before Shift, because a refusal after it would leave the existing items moved
        // with nothing in the gap.
        if (!core || !core->active || core->parent || core->started || core.get() == s) {
            s->Nest(core, 0, "Prepend"); // reports the problem
            return *this;
        }
        // An endless tween counts as one cycle: a delay of 0.5 and a cycle of 2 push the rest back
        // by 2.5.
        const double length = core->delay + (core->loops < 0 ? core->CycleDuration() : core->TotalDuration());
        s->Shift(length);
        s->Nest(core, 0, "Prepend");
    }
    return *this;
}

Sequence Sequence::Join(const Tween& tween)
{
    std::shared_ptr<detail::TweenCore> keep;
    if (auto* s = Builder(*this, keep, "Join"))
        s->Nest(detail::HandleAccess::Core(tween), s->LastStart(), "Join");
    return *this;
}

Sequence Sequence::Insert(float atPosition, const Tween& tween)
{
    std::shared_ptr<detail::TweenCore> keep;
    // Negative positions count as 0.
    if (auto* s = Builder(*this, keep, "Insert"))
        s->Nest(detail::HandleAccess::Core(tween), std::max(0.0f, atPosition), "Insert");
    return *this;
}

Sequence Sequence::AppendInterval(float seconds)
{
    std::shared_ptr<detail::TweenCore> keep;
    if (auto* s = Builder(*this, keep, "AppendInterval"))
        s->Extend(std::max(0.0f, seconds));
    return *this;
}

Sequence Sequence::PrependInterval(float seconds)
{
    std::shared_ptr<detail::TweenCore> keep;
    if (auto* s = Builder(*this, keep, "PrependInterval"))
        s->Shift(std::max(0.0f, seconds));
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback)
{
    std::shared_ptr<detail::TweenCore> keep;
    if (auto* s = Builder(*this, keep, "AppendCallback"))
        s->AddCallback(s->Duration(), std::move(callback), false);
    return *this;
}

Sequence Sequence::PrependCallback(TweenCallback callback)
{
    std::shared_ptr<detail::TweenCore> keep;
    // Placed at 0 without a Shift, since a callback needs no room of its own.
    if (auto* s = Builder(*this, keep, "PrependCallback"))
        s->AddCallback(0, std::move(callback), true);
    return *this;
}

Sequence Sequence::InsertCallback(float atPosition, TweenCallback callback)
{
    std::shared_ptr<detail::TweenCore> keep;
    if (auto* s = Builder(*this, keep, "InsertCallback"))
        s->AddCallback(std::max(0.0f, atPosition), std::move(callback), false);
    return *this;
}
