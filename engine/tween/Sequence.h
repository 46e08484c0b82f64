#pragma once
// A sequence: a timeline of nested tweens, intervals and callbacks, played as one tween
// (its own delay, loops, ease (Linear by default), time source, callbacks and kill).
//
// Building: every call places something on the timeline and returns the sequence.
//   Append(t)             at the end of the timeline
//   Join(t)               at the start time of the previous Append / Join / Insert
//   Insert(at, t)         at `at` seconds
//   Prepend(t)            at 0, pushing everything else later by t's duration
//   AppendInterval(s)     s seconds of nothing at the end
//   PrependInterval(s)    s seconds of nothing at the start
//   AppendCallback(f), PrependCallback(f), InsertCallback(at, f)
// A sequence can only be built before it starts (before its first step) and before it is
// nested itself; a tween can only be nested while it has not started and is not nested
// elsewhere. Misuse logs an error and leaves the sequence unchanged. A nested tween with
// endless loops plays once.
//
// Playing: items at the same instant run in the order they were added, so a callback added
// before a tween runs before that tween reads its start values. Callbacks run only while
// the timeline plays forwards (a yoyo loop playing back rewinds values without callbacks);
// each forward pass runs each callback once. A restart loop rewinds the nested tweens to
// their start values (latest first) before replaying.
// Kill(false) stops everything at once: no remaining nested tween or callback runs.
// Kill(true) / Complete() first plays the rest through in order: every remaining nested
// tween jumps to its end and every remaining callback runs.
#include "engine/tween/Tween.h"

class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    Sequence Append(const Tween& tween);
    Sequence Prepend(const Tween& tween);
    Sequence Join(const Tween& tween);
    Sequence Insert(float atPosition, const Tween& tween);
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);
    Sequence AppendCallback(TweenCallback callback);
    Sequence PrependCallback(TweenCallback callback);
    Sequence InsertCallback(float atPosition, TweenCallback callback);
};
