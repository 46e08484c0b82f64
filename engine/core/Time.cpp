/*
 * Holds one process-wide clock that BeginFrame steps and the getters read, adding up in double and
 * narrowing to float only on return, so small steps are not lost in a large total.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace {
struct Clock {
    double time = 0;
    double unscaledTime = 0;
    double realTime = 0;
    float deltaTime = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    int frameCount = 0;
};
Clock g_clock;
} // namespace

float Time::time() { return static_cast<float>(g_clock.time); }
float Time::deltaTime() { return g_clock.deltaTime; }
float Time::unscaledTime() { return static_cast<float>(g_clock.unscaledTime); }
float Time::unscaledDeltaTime() { return g_clock.unscaledDelta; }
float Time::realtimeSinceStartup() { return static_cast<float>(g_clock.realTime); }
float Time::timeScale() { return g_clock.timeScale; }
void Time::SetTimeScale(float scale) { g_clock.timeScale = std::max(0.0f, scale); }
int Time::frameCount() { return g_clock.frameCount; }
double Time::preciseTime() { return g_clock.time; }
double Time::preciseRealtime() { return g_clock.realTime; }

void Time::BeginFrame(float unscaledDelta, float realDelta)
{
    g_clock.unscaledDelta = unscaledDelta;
    g_clock.deltaTime = unscaledDelta * g_clock.timeScale;
    g_clock.unscaledTime += unscaledDelta;
    // Uses the delta scaled just above, so a scale set in mid-frame counts from the next
    // BeginFrame. At scale 2, a step of 0.1 adds 0.2 here and 0.1 to unscaledTime.
    g_clock.time += g_clock.deltaTime;
    g_clock.realTime += realDelta;
    ++g_clock.frameCount;
}

void Time::Reset() { g_clock = Clock{}; }
