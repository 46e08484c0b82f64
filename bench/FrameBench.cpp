// One frame step of a scene of 1,000 objects, each with one updating component.
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace {
class Spinner : public Component {
public:
    void Update() override { transform()->Rotate({0, 90.0f * Time::deltaTime(), 0}); }
};

void BM_FrameStep1000Objects(benchmark::State& state)
{
    Time::Reset();
    Scene scene;
    {
        Scene::BuildScope build(scene);
        for (int i = 0; i < 1000; ++i)
            scene.CreateObject("Obj" + std::to_string(i))->AddComponent<Spinner>();
    }
    scene.Frame(1 / 60.f);
    for (auto _ : state)
        scene.Frame(1 / 60.f);
}
BENCHMARK(BM_FrameStep1000Objects)->Unit(benchmark::kMicrosecond);
} // namespace
