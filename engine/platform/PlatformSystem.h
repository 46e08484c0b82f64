#pragma once
// The platform's per-frame step: delivers the messages the native side sent since the
// last frame (AndroidBridge::SendMessage), before Start and Update run. The front end adds
// it once to the scene: scene.AddSystem<PlatformSystem>(scene).
#include "engine/scene/SceneSystem.h"

class PlatformSystem : public SceneSystem {
public:
    explicit PlatformSystem(Scene& scene) : m_scene(scene) {}
    void PreUpdate() override;

private:
    Scene& m_scene;
};
