/*
 * Fills an empty scene by calling the builders in a fixed order. The managers come first, then
 * services and canvas, then the flow, whose returned FlowScene is handed to the bag, check-in and
 * passenger builders so that they can attach to its roots. The remaining builders get the scene or
 * the managers object and find what they need themselves, so moving a call can break a later one.
 */
#include "game/scene/GameScene.h"

#include "engine/ui/UIFocus.h"

#include "engine/scene/Scene.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/meta/TranslationManager.h"
#include "game/scene/BagScenery.h"
#include "game/scene/CanvasScene.h"
#include "game/scene/ConsentPopupScene.h"
#include "game/scene/CheckinScenery.h"
#include "game/scene/EquipmentModels.h"
#include "game/scene/FeedbackScene.h"
#include "game/scene/FlowScene.h"
#include "game/scene/HomeOfficer.h"
#include "game/scene/LevelViewsScene.h"
#include "game/scene/MenuScene.h"
#include "game/scene/PassengerScenery.h"
#include "game/scene/PassportScene.h"
#include "game/scene/DayFlowScene.h"
#include "game/scene/ServicesScene.h"
#include "game/scene/ShopScene.h"

void BuildGameScene(Scene& scene)
{
    // Lives until the closing brace, so all the builders below run inside one build scope.
    Scene::BuildScope build(scene);
    // Menus and popups played with keys and the pad: the focus starts on a screen's main
    // action (a popup's buttons are the only ones a player can reach while it is open).
    UIFocus::For(scene)->SetDefaultNames({"PlayButton", "AcceptButton", "StartButton", "ClipboardButton", "BtNext",
                                          "NextButton", "ClaimButton", "ObjectsUnlockView/SafeArea/SkipButton",
                                          "RetryButton", "LaterButton", "CloseButton"});
    GameObject* managers = scene.CreateObject("Managers");
    managers->CreateChild("StateManager")->AddComponent<StateManager>();
    managers->CreateChild("SaveManager")->AddComponent<SaveManager>();
    managers->CreateChild("TranslationManager")->AddComponent<TranslationManager>();
    BuildServicesScene(scene, managers);
    BuildCanvasScene(scene, managers);
    BuildConsentPopup(scene);
    BuildFeedbackScene(scene, managers);
    const FlowScene flow = BuildFlowScene(scene, managers);
    BuildBagScenery(scene, flow);
    BuildCheckinScenery(scene, flow);
    BuildEquipmentModels(scene);
    BuildPassengerScenery(scene, flow);
    BuildInGameGraphs(scene);
    BuildRateboxManager(managers);
    // Looks up "World/HomeScenery" by path, so it has to follow BuildFlowScene; without the hall
    // it logs a warning and adds no officer.
    BuildHomeOfficer(scene);
    BuildShopScene(scene);
    BuildPassportModel(scene);
    ConnectDayFlowWorld(scene);
}
