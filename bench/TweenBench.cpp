// One frame of a scene running 200 tweens (time per iteration = time per frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {
// 200 endless top-level tweens: moves, scales and value tweens, as a busy screen has.
void BM_Tweens200Running(benchmark::State& state)
{
    // The clock is static and shared with whatever ran earlier in this process, so it is reset
    // before the scene makes its tweens.
    Time::Reset();
    Scene scene;
    // The value tweens read and write these floats through raw pointers, so the array must stay in
    // place as long as frames are stepped.
    float values[50] = {};
    for (int i = 0; i < 50; ++i) {
        Transform* t = scene.CreateObject("Obj" + std::to_string(i))->transform();
        // Durations run from 1.00 s to 1.49 s over the 50 objects, so the moves do not all turn
        // round on the same frame.
        DOMove(t, {1.0f + i, 2, 3}, 1.0f + 0.01f * i).SetLoops(-1, LoopType::Yoyo);
        DOScale(t, 1.5f, 0.7f).SetLoops(-1, LoopType::Restart).SetEase(Ease::OutBack);
        DOLocalRotate(t, {0, 0, 360}, 4.1f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear).SetLoops(-1);
        // The pointer is captured by value because it is a new local on every pass.
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // One frame is stepped before timing, which keeps first-frame work out of the figure.
    scene.Frame(1 / 60.f);
    for (auto _ : state)
        scene.Frame(1 / 60.f);
    benchmark::DoNotOptimize(values);
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
}
BENCHMARK(BM_Tweens200Running)->Unit(benchmark::kMicrosecond);

// The same 200 tweens nested four to a sequence (50 endless sequences).
void BM_Tweens200InSequences(benchmark::State& state)
{
    Time::Reset();
    Scene scene;
    int callbacks = 0;
    for (int i = 0; i < 50; ++i) {
        Transform* t = scene.CreateObject("Obj" + std::to_string(i))->transform();
        // One round lasts 0.4 + 0.4 + 0.1 = 0.9 s; the joined scale and the punch, from 0.2 s to
        // 0.7 s, fall inside it.
        Tweens::Sequence()
            .Append(DOLocalMoveY(t, 1.0f, 0.4f))
            .Join(DOScale(t, 1.2f, 0.3f))
            .AppendCallback([&callbacks] { ++callbacks; })
            .Append(DOLocalMoveY(t, 0.0f, 0.4f).SetEase(Ease::OutBounce))
            .Insert(0.2f, DOPunchRotation(t, {0, 0, 15}, 0.5f))
            .AppendInterval(0.1f)
            .SetLoops(-1, LoopType::Restart);
    }
    scene.Frame(1 / 60.f);
    for (auto _ : state)
        scene.Frame(1 / 60.f);
    benchmark::DoNotOptimize(callbacks);
    state.counters["sequences"] = static_cast<double>(Tweens::ActiveCount());
}
BENCHMARK(BM_Tweens200InSequences)->Unit(benchmark::kMicrosecond);
} // namespace
