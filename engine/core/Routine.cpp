/*
 * Records on a suspending coroutine's promise what it waits for: a time, a condition, a frame
 * point or a child routine. Nothing here resumes a coroutine.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void Routine::promise_type::unhandled_exception()
{
    failed = true;
    try {
        // Rethrown only to recover its type for the message; both handlers swallow it, so it does
        // not reach whoever resumed the routine.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

void Routine::await_suspend(Handle parent)
{
    auto& p = parent.promise();
    p.waitKind = WaitKind::Child;
    p.suspendFrame = Time::frameCount();
    // Read before the next line moves this routine away. The parent's promise then owns the child,
    // which outlives the awaited temporary.
    p.child = m_handle;
    p.childRoutine = std::make_unique<Routine>(std::move(*this));
}

namespace {
void SetWait(Routine::Handle h, Routine::WaitKind kind, double target)
{
    auto& p = h.promise();
    p.waitKind = kind;
    p.waitTarget = target;
    p.suspendFrame = Time::frameCount();
    p.suspendPass = Routine::s_pass;
    p.condition.reset();
}
} // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const
{
    // Stored as an absolute time: waiting 2.5 seconds at 10.0 sets the target to 12.5.
    SetWait(h, Routine::WaitKind::GameTime, Time::preciseTime() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const
{
    SetWait(h, Routine::WaitKind::RealTime, Time::preciseRealtime() + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const
{
    SetWait(h, Routine::WaitKind::Until, 0);
    // Must follow SetWait, which clears the condition left by an earlier wait and would clear this
    // one too.
    h.promise().condition.reset(m_condition);
}

WaitUntil WaitWhile(std::function<bool()> condition)
{
    return WaitUntil{[c = std::move(condition)] { return !c(); }};
}

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, Routine::WaitKind::NextFrame, 0); }

void EndOfFrame::await_suspend(Routine::Handle h) const { SetWait(h, Routine::WaitKind::EndOfFrame, 0); }
