// One frame step of a scene of 1,000 objects, each with one updating component, and 200
// running tweens (the goal is under 50 us on the 2-core machine).
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/input/KeyInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"

namespace {
// Drifts along its own velocity: the per-object work is trivial, so the figure is the
// engine's own cost of visiting updating components.
class Drifter : public Component {
public:
    void Update() override
    {
        transform()->SetLocalPosition(transform()->localPosition() + m_velocity * Time::deltaTime());
    }
    glm::vec3 m_velocity{0.1f, 0.0f, 0.2f};
};

void BM_FrameStep1000Objects(benchmark::State& state)
{
    Time::Reset();
    Scene scene;
    {
        Scene::BuildScope build(scene);
        for (int i = 0; i < 1000; ++i) {
            GameObject* o = scene.CreateObject("Obj" + std::to_string(i));
            o->AddComponent<Drifter>();
            if (i % 5 == 0)
                DOScale(o->transform(), 1.5f, 0.5f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
        }
    }
    scene.Frame(1 / 60.f);
    for (auto _ : state)
        scene.Frame(1 / 60.f);
}
BENCHMARK(BM_FrameStep1000Objects)->Unit(benchmark::kMicrosecond);

// Components look their systems up every frame (the key input, the physics): a lookup among
// the scene's systems, of one that is there and of one that is not.
void BM_FrameSystemLookups(benchmark::State& state)
{
    Scene scene;
    KeyInput::For(scene);
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeyInput::Find(&scene));
        benchmark::DoNotOptimize(scene.GetSystem<PhysicsSystem>());
    }
}
BENCHMARK(BM_FrameSystemLookups);
} // namespace
