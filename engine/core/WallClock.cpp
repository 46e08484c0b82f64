/*
 * Switches between the system clock and a pinned start plus elapsed seconds, and formats a time
 * point as UTC text.
 */
#include "engine/core/WallClock.h"

#include <ctime>

namespace {
bool g_pinned = false;
WallClock::TimePoint g_start{};
double g_elapsed = 0;
} // namespace

namespace WallClock {
TimePoint Now()
{
    if (!g_pinned)
        return std::chrono::system_clock::now();
    // Converted from the full sum at each read, so rounding to clock ticks does not build up over
    // the frames.
    return g_start +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(g_elapsed));
}

void Pin(TimePoint start)
{
    g_pinned = true;
    g_start = start;
    g_elapsed = 0;
}

void Unpin()
{
    g_pinned = false;
    g_elapsed = 0;
}

bool IsPinned() { return g_pinned; }

void Advance(double realSeconds)
{
    // Steps of zero or less are dropped, so Advance cannot move the clock backwards.
    if (g_pinned && realSeconds > 0)
        g_elapsed += realSeconds;
}

std::string UtcText(TimePoint when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}
} // namespace WallClock
