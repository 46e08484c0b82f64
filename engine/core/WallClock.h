#pragma once
// The calendar clock as game code reads it (dates of prompts, stamps in logs). Normally the
// system clock; a recorded or replayed run pins it, so that a replay sees the very dates the
// recorded run saw: from the pin on, Now() is the pinned start plus the real seconds the
// frames have stepped since (Advance, called once a frame by the app).
#include <chrono>
#include <string>

namespace WallClock {
using TimePoint = std::chrono::system_clock::time_point;

TimePoint Now();
// Pins the clock at `start`; Now() then moves only with Advance.
void Pin(TimePoint start);
void Unpin();
bool IsPinned();
// Real seconds of one stepped frame; nothing when the clock is not pinned.
void Advance(double realSeconds);

// `when` in UTC to the second, as the services' records write it: "2026-12-26T18:30:00Z".
std::string UtcText(TimePoint when);
} // namespace WallClock
