/*
 * Moves tweens and sequences along their own time and shows the result through the virtual Render.
 * Step spends the delay, then GotoElapsed turns an absolute time into a loop and a position,
 * renders it and fires callbacks. A sequence's Render passes that position to Timeline, which
 * visits the item boundaries in order and calls GotoElapsed on the nested tweens. Callbacks may
 * kill, restart or move the tween that is running them, so after such calls the code compares
 * `serial` with its earlier value and stops if it changed.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace detail {

namespace {
// Times this close to the end count as the end, so that sums of float frame deltas land
// on durations that they reach in exact arithmetic.
constexpr double kEndEpsilon = 1e-6;
} // namespace

// The defaults are read once here, so changing them later affects only tweens created afterwards.
TweenCore::TweenCore()
    : ease(Tweens::DefaultEase()), loopType(Tweens::DefaultLoopType()), autoKill(Tweens::DefaultAutoKill()),
      heldFrame(Time::frameCount())
{}

double TweenCore::TotalDuration() const
{
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    // Zero loops count as one. Three loops of 0.5 s give 1.5 s.
    return CycleDuration() * std::max(1, loops);
}

float TweenCore::EaseAt(double frac) const
{
    const float t = static_cast<float>(frac);
    // A custom ease wins over `ease`, and overshoot and period do not reach it.
    if (customEase)
        return customEase(t);
    return Easing::Evaluate(ease, t, overshoot, period);
}

bool TweenCore::GuardLost() const { return (guarded && guard.expired()) || (linked && link.expired()); }

double TweenCore::CyclePos(int loopIndex, double pos, double cycle) const
{
    // Odd Yoyo loops run backwards: with a 2 s cycle, 0.5 s into loop 1 is shown at 1.5 s.
    return loopType == LoopType::Yoyo && (loopIndex % 2) == 1 ? cycle - pos : pos;
}

void TweenCore::Rewind()
{
    // Before Startup there are no start values to go back to.
    if (started)
        Render(0, 0, 0, false);
}

void TweenCore::Step(double dt)
{
    if (dt <= 0)
        return; // frozen time neither starts nor moves a tween
    if (delayLeft > 0) {
        // With 0.1 s of delay left and a 0.25 s frame, delayLeft becomes -0.15 and the tween
        // itself advances 0.15 s.
        delayLeft -= dt;
        if (delayLeft > 1e-9)
            return;
        dt = -delayLeft; // the rest of the frame goes to the tween
        delayLeft = 0;
    }
    GotoElapsed(elapsed + dt, true);
    // A nested tween stays alive after completing, because its parent may still rewind or replay
    // it. `active` is tested again since a callback may have killed the tween.
    if (active && complete && autoKill && !parent)
        KillNow(true);
}

void TweenCore::GotoElapsed(double to, bool fire)
{
    if (!active)
        return;
    if (GuardLost()) {
        KillNow(false);
        return;
    }
    // Stamps this move. A callback that moves the same tween bumps `serial` again, and the outer
    // call then returns without overwriting the newer state.
    const unsigned since = ++serial;
    if (!started) {
        if (!fire)
            return; // nothing to rewind
        // RestartNow leaves this flag set, so a replay runs neither Startup nor onStart again.
        started = true;
        Startup();
        if (onStart) {
            Fire(onStart);
            if (Interrupted(since))
                return;
        }
    }

    const double cycle = CycleDuration();
    const int count = loops < 0 ? -1 : std::max(1, loops);
    bool atEnd = false;

    if (cycle <= 0) {
        // Instant: forwards it shows its end at once; a silent move is a rewind.
        const int last = count < 0 ? 0 : count - 1;
        // A Yoyo tween with an even loop count finishes where it began: two loops make `last` 1, a
        // back leg, so fraction 0 is shown. An endless instant tween shows its end but never
        // counts as complete.
        if (fire) {
            loop = last;
            const bool backLeg = loopType == LoopType::Yoyo && (last % 2) == 1;
            Render(0, backLeg ? 0.0 : 1.0, last, true);
            if (Interrupted(since))
                return;
            atEnd = count >= 0;
        } else {
            loop = 0;
            Render(0, 0, 0, false);
        }
        elapsed = 0;
    } else {
        const double total = count < 0 ? std::numeric_limits<double>::infinity() : cycle * count;
        to = std::clamp(to, 0.0, total);
        // With a total of 1.5, a time of 1.4999995 becomes exactly 1.5 and completes in this move.
        if (count >= 0 && total - to < kEndEpsilon)
            to = total;
        int newLoop;
        double pos;
        // The exact end needs its own case: three 0.5 s loops at 1.5 s would floor to loop 3,
        // which does not exist. It is loop 2 at its full 0.5 s instead.
        if (count >= 0 && to >= total) {
            newLoop = count - 1;
            pos = cycle;
            atEnd = true;
        } else {
            const double cycles = std::floor(to / cycle);
            // Casting a double too large for int is undefined, so the loop index is capped. One
            // below the maximum leaves room for the `loop + 1` in CompleteNow.
            newLoop = cycles >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() - 1
                                                                : static_cast<int>(cycles);
            // Rounding could put this slightly below zero. For a 0.5 s cycle, 1.2 s is loop 2 at
            // 0.2 s.
            pos = std::max(0.0, to - newLoop * cycle);
        }
        const bool forward = newLoop > loop || (newLoop == loop && to >= elapsed);
        if (forward && !isSequence && !(fire && onStepComplete)) {
            loop = newLoop; // nothing to show or call between loops of a plain tween
        } else if (forward) {
            // Finishes each passed loop at its own end, which is position 0 for a Yoyo back leg.
            // Sequences need this even without onStepComplete, since their nested tweens and
            // callbacks must be played through.
            while (loop < newLoop) {
                Render(CyclePos(loop, cycle, cycle), CyclePos(loop, cycle, cycle) / cycle, loop, fire);
                if (Interrupted(since))
                    return;
                if (fire && onStepComplete) {
                    Fire(onStepComplete);
                    if (Interrupted(since))
                        return;
                }
                ++loop;
                BeginCycle(loop);
            }
        } else if (newLoop != loop) {
            // Going back to an earlier loop starts from a clean rewind, so a sequence places its
            // nested tweens from their start values and not from a later loop's state.
            Rewind();
            loop = newLoop;
        }
        const double shown = CyclePos(loop, pos, cycle);
        Render(shown, shown / cycle, loop, fire && forward);
        if (Interrupted(since))
            return;
        // Stored only after Render returns uninterrupted, so a time set by a restart or move
        // inside a callback is kept.
        elapsed = to;
    }

    if (fire && onUpdate) {
        Fire(onUpdate);
        if (Interrupted(since))
            return;
    }
    if (!atEnd) {
        // Moving away from the end lets the tween complete again later.
        complete = false;
        return;
    }
    if (complete)
        return;
    // Set before the callbacks, so a CompleteNow called from one of them returns at once.
    complete = true;
    if (fire) {
        // The loop above stops before the last loop, whose step callback fires here: three timed
        // loops give two calls there and one here.
        Fire(onStepComplete);
        if (Interrupted(since))
            return;
        Fire(onComplete);
    }
}

void TweenCore::CompleteNow()
{
    if (!active || complete)
        return;
    if (GuardLost()) {
        KillNow(false);
        return;
    }
    // This must precede TotalDuration, which would otherwise be infinite. In loop 4 of 0.5 s
    // cycles, loops becomes 5 and the end is 2.5 s.
    if (loops < 0)
        loops = loop + 1; // an endless tween completes at the end of its current loop
    // A tween still waiting skips the rest of its delay, and GotoElapsed starts it, onStart
    // included.
    delayLeft = 0;
    const double end = TotalDuration();
    GotoElapsed(end, true);
    if (active && complete && autoKill && !parent)
        KillNow(true);
}

void TweenCore::KillNow(bool fireCallbacks)
{
    if (!active)
        return;
    // Cleared before any callback runs, so a nested kill of the same tween does nothing and onKill
    // fires at most once. Nested tweens are killed before this tween's own onKill.
    active = false;
    playing = false;
    ++serial;
    KillChildren(fireCallbacks);
    if (fireCallbacks)
        Fire(onKill);
}

void TweenCore::RestartNow(bool includeDelay)
{
    if (!active)
        return;
    if (GuardLost()) {
        KillNow(false);
        return;
    }
    // Makes a GotoElapsed that is running the calling callback stop, so it cannot write its old
    // time over the reset below.
    ++serial;
    Rewind();
    loop = 0;
    elapsed = 0;
    complete = false;
    playing = true;
    delayLeft = includeDelay ? delay : 0.0;
    heldFrame = Time::frameCount();
}

// ---------------------------------------------------------------------------------------
// Sequences

SequenceCore::SequenceCore()
{
    isSequence = true;
    // Replaces the default ease set by the base constructor. Any other ease bends the whole
    // timeline in Render.
    ease = Ease::Linear;
}

// Searches nested sequences at every depth. Nest relies on it to keep the ownership tree free of
// cycles.
bool SequenceCore::Contains(const TweenCore* tween) const
{
    for (const Item& item : m_items) {
        if (!item.tween)
            continue;
        if (item.tween.get() == tween)
            return true;
        if (item.tween->isSequence && static_cast<const SequenceCore&>(*item.tween).Contains(tween))
            return true;
    }
    return false;
}

// Makes room at the front. Shifting by 2 moves an item from 1 to 3 and a total of 4 to 6, while
// item durations stay as they are.
void SequenceCore::Shift(double seconds)
{
    for (Item& item : m_items)
        item.start += seconds;
    m_duration += seconds;
    m_lastStart += seconds;
}

void SequenceCore::AddCallback(double at, TweenCallback callback, bool first)
{
    Item item;
    item.start = at;
    item.callback = std::move(callback);
    // Callbacks at the same time run in list order, so inserting at the front makes this one run
    // before the others. Unlike Nest, adding a callback leaves m_lastStart alone.
    if (first)
        m_items.insert(m_items.begin(), std::move(item));
    else
        m_items.push_back(std::move(item));
    m_duration = std::max(m_duration, at);
}

bool SequenceCore::Nest(const std::shared_ptr<TweenCore>& tween, double at, const char* operation)
{
    if (!tween || !tween->active) {
        Log::Error(std::string("[Tweens] Sequence.") + operation + ": the tween is dead");
        return false;
    }
    if (tween.get() == this || tween->parent || tween->started) {
        Log::Error(std::string("[Tweens] Sequence.") + operation +
                   ": the tween has already started or is nested in a sequence");
        return false;
    }
    if (tween->isSequence && static_cast<const SequenceCore&>(*tween).Contains(this)) {
        Log::Error(std::string("[Tweens] Sequence.") + operation + ": a sequence cannot contain itself");
        return false;
    }
    // An endless tween would make m_duration infinite, so loops is fixed before TotalDuration is
    // read below.
    if (tween->loops < 0) {
        Log::Warning(std::string("[Tweens] Sequence.") + operation +
                     ": a nested tween cannot loop for ever; it plays once");
        tween->loops = 1;
    }
    Item item;
    // The delay becomes part of the start, as GotoElapsed knows nothing of delays. Nested at 1
    // with a 0.5 s delay and two 1 s loops, it starts at 1.5 and ends at 3.5, while m_lastStart
    // stays 1.
    item.start = at + tween->delay;
    item.duration = tween->TotalDuration();
    item.tween = tween;
    tween->delay = 0;
    tween->delayLeft = 0;
    // The manager drops tweens that have a parent, so from here the item's shared pointer keeps
    // this one alive.
    tween->parent = this;
    tween->playing = true;
    m_duration = std::max(m_duration, item.start + item.duration);
    m_lastStart = at;
    m_items.push_back(std::move(item));
    return true;
}

bool SequenceCore::CanBuild(const char* operation) const
{
    if (!active) {
        Log::Error(std::string("[Tweens] Sequence.") + operation + ": the sequence is dead");
        return false;
    }
    // A parent copies the duration when it nests a sequence, so later building would leave that
    // copy out of date.
    if (started || parent) {
        Log::Error(std::string("[Tweens] Sequence.") + operation +
                   ": a sequence can only be built before it starts and before it is nested");
        return false;
    }
    return true;
}

void SequenceCore::Render(double pos, double frac, int /*loopIndex*/, bool fire)
{
    double to = pos;
    if (customEase || ease != Ease::Linear)
        to = std::clamp(static_cast<double>(EaseAt(frac)) * m_duration, 0.0, m_duration);
    Timeline(to, fire);
}

void SequenceCore::BeginCycle(int loopIndex)
{
    if (loopType == LoopType::Yoyo) {
        // Only marks strictly after the cursor are visited, so -1 lets callbacks at time 0 run
        // again. The back leg needs no reset, as it continues from the end.
        if ((loopIndex % 2) == 0)
            m_cursor = -1; // a forward leg runs its callbacks again
        return;
    }
    Rewind();
}

void SequenceCore::Rewind()
{
    // Goes last to first, so when several items drive the same value, the start value of the
    // earliest is written last and stays.
    for (std::size_t i = m_items.size(); i-- > 0;) {
        Item& item = m_items[i];
        if (!item.tween || item.local < 0)
            continue;
        item.local = -1;
        if (item.tween->active)
            item.tween->GotoElapsed(0, false);
    }
    m_cursor = -1;
}

void SequenceCore::KillChildren(bool fireCallbacks)
{
    for (Item& item : m_items)
        if (item.tween)
            item.tween->KillNow(fireCallbacks);
}

void SequenceCore::Timeline(double to, bool fire)
{
    // Plays from the shown position to `to` in steps. With items over 0 to 1 and 1 to 3, going
    // from -1 to 2 visits 0, 1 and 2, so a large frame keeps the order of starts, ends and
    // callbacks.
    const double from = m_cursor;
    if (to == from)
        return;
    const bool forward = to > from;
    // Read without bumping, because the GotoElapsed that called Render still compares against the
    // same value.
    const unsigned since = serial;

    // Every item start, item end and callback strictly between here and `to`, then `to`.
    std::vector<double> marks;
    const auto consider = [&](double t) {
        if (forward ? (t > from && t < to) : (t < from && t > to))
            marks.push_back(t);
    };
    for (const Item& item : m_items) {
        consider(item.start);
        if (item.tween)
            consider(item.start + item.duration);
    }
    if (forward)
        std::sort(marks.begin(), marks.end());
    else
        std::sort(marks.begin(), marks.end(), std::greater<>());
    // Items that share a boundary would otherwise have their callbacks at that time run twice.
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    marks.push_back(to);

    for (const double mark : marks) {
        // Set before the items run, so a rewind made by a callback leaves its own cursor in place.
        m_cursor = mark;
        if (!(forward ? Forward(mark, fire, since) : Backward(mark, since)))
            return;
    }
    // Back at the start, time 0 must again lie ahead of the cursor for the next forward pass.
    if (!forward && to <= 0)
        m_cursor = -1;
}

bool SequenceCore::Forward(double mark, bool fire, unsigned since)
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (!item.tween) {
            // Exact comparison works because the marks are copies of the item starts.
            if (fire && item.start == mark && item.callback) {
                Fire(item.callback);
                if (Interrupted(since))
                    return false;
            }
            continue;
        }
        // A silent move does nothing to a tween that has not started, so it is skipped before
        // `local` would record it as entered.
        if (!item.tween->active || mark < item.start || (!fire && !item.tween->started))
            continue;
        // For an item at 1 lasting 2 s, mark 2.5 gives 1.5 and mark 5 gives 2. Once it is at its
        // end, the check below leaves it alone, so it does not overwrite later items.
        double desired = std::min(mark - item.start, item.duration);
        if (item.duration - desired < kEndEpsilon)
            desired = item.duration;
        if (item.local == desired)
            continue;
        // Recorded before the move, so Rewind from a callback sees the item as entered and its -1
        // is not overwritten. The shared copy keeps the tween alive meanwhile.
        item.local = desired;
        const std::shared_ptr<TweenCore> keep = item.tween;
        keep->GotoElapsed(desired, fire);
        if (Interrupted(since))
            return false;
    }
    return true;
}

// Undoes items last to first, without callbacks. An item whose start is reached goes back to its
// start values and counts as not entered.
bool SequenceCore::Backward(double mark, unsigned since)
{
    for (std::size_t i = m_items.size(); i-- > 0;) {
        Item& item = m_items[i];
        if (!item.tween || item.local < 0 || !item.tween->active)
            continue;
        const std::shared_ptr<TweenCore> keep = item.tween;
        if (mark <= item.start) {
            item.local = -1;
            keep->GotoElapsed(0, false);
        } else {
            double desired = std::min(mark - item.start, item.duration);
            if (item.duration - desired < kEndEpsilon)
                desired = item.duration;
            if (desired == item.local)
                continue;
            item.local = desired;
            keep->GotoElapsed(desired, false);
        }
        if (Interrupted(since))
            return false;
    }
    return true;
}

int SequenceCore::KillNestedOf(const void* target, bool complete)
{
    int killed = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const std::shared_ptr<TweenCore> tween = m_items[i].tween;
        if (!tween || !tween->active)
            continue;
        // A matching sequence counts as one, and its own nested tweens die with it. Only sequences
        // with another target are searched further.
        if (tween->target == target) {
            if (complete && !tween->GuardLost())
                tween->GotoElapsed(tween->TotalDuration(), true);
            tween->KillNow(true);
            ++killed;
        } else if (tween->isSequence) {
            killed += static_cast<SequenceCore&>(*tween).KillNestedOf(target, complete);
        }
        // A callback may have killed this whole sequence, and KillChildren has then dealt with the
        // remaining items.
        if (!active)
            break;
    }
    return killed;
}

// Dead items are skipped together with all that they hold.
bool SequenceCore::HasNestedOf(const void* target) const
{
    for (const Item& item : m_items) {
        if (!item.tween || !item.tween->active)
            continue;
        if (item.tween->target == target)
            return true;
        if (item.tween->isSequence && static_cast<const SequenceCore&>(*item.tween).HasNestedOf(target))
            return true;
    }
    return false;
}

} // namespace detail
