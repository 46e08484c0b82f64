#include "game/scene/GameScene.h"

#include "engine/scene/Scene.h"
#include "game/core/StateManager.h"

void BuildGameScene(Scene& scene)
{
    Scene::BuildScope build(scene);
    GameObject* managers = scene.CreateObject("Managers");
    managers->CreateChild("StateManager")->AddComponent<StateManager>();
}
