#include "game/scene/GameScene.h"

#include "engine/scene/Scene.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/meta/TranslationManager.h"
#include "game/scene/FeedbackScene.h"

void BuildGameScene(Scene& scene)
{
    Scene::BuildScope build(scene);
    GameObject* managers = scene.CreateObject("Managers");
    managers->CreateChild("StateManager")->AddComponent<StateManager>();
    managers->CreateChild("SaveManager")->AddComponent<SaveManager>();
    managers->CreateChild("TranslationManager")->AddComponent<TranslationManager>();
    BuildFeedbackScene(scene, managers);
}
