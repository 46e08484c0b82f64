#include "game/scene/GameScene.h"

#include "engine/scene/Scene.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/meta/TranslationManager.h"
#include "game/scene/BagScenery.h"
#include "game/scene/CanvasScene.h"
#include "game/scene/CheckinScenery.h"
#include "game/scene/EquipmentModels.h"
#include "game/scene/FeedbackScene.h"
#include "game/scene/FlowScene.h"
#include "game/scene/HomeOfficer.h"
#include "game/scene/LevelViewsScene.h"
#include "game/scene/MenuScene.h"
#include "game/scene/PassportScene.h"
#include "game/scene/DayFlowScene.h"
#include "game/scene/ServicesScene.h"

void BuildGameScene(Scene& scene)
{
    Scene::BuildScope build(scene);
    GameObject* managers = scene.CreateObject("Managers");
    managers->CreateChild("StateManager")->AddComponent<StateManager>();
    managers->CreateChild("SaveManager")->AddComponent<SaveManager>();
    managers->CreateChild("TranslationManager")->AddComponent<TranslationManager>();
    BuildServicesScene(scene, managers);
    BuildCanvasScene(scene, managers);
    BuildFeedbackScene(scene, managers);
    const FlowScene flow = BuildFlowScene(scene, managers);
    BuildBagScenery(scene, flow);
    BuildCheckinScenery(scene, flow);
    BuildEquipmentModels(scene);
    BuildInGameGraphs(scene);
    BuildRateboxManager(managers);
    BuildHomeOfficer(scene);
    BuildPassportModel(scene);
    ConnectDayFlowWorld(scene);
}
