#pragma once
// The engine clock. Game time (`time`, `deltaTime`) is scaled by `timeScale`; unscaled time
// ignores the scale; real time is the front end's wall clock in a window and the
// simulated unscaled clock in headless, so headless runs are deterministic.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    // Full-precision clocks for the engine's own schedulers.
    static double preciseTime();
    static double preciseRealtime();

    // Engine side: the scene's frame loop advances the clock by one frame.
    static void BeginFrame(float unscaledDelta, float realDelta);
    static void Reset();
};
