#pragma once
// A small scene for the passenger level: the state machine, the view router with the
// passenger HUD and the VIP reward popup, the crossfade, the touch input with holds, a play
// camera with a brain, the flow controller on hand-built content (one day, one contract, one
// passenger level, one destination) and the passenger scenery with its templates.
//
// Building it runs the real start-up: on day 1 the flow controller loads the level and
// enters PASSENGERS_INTRO. EnterPlay() then goes through PASSENGERSINSTRUCTIONS to PASSENGERS
// and waits until the first passenger stands in the scanner.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/AirportData.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PassengerLevelData.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/ButtonFeedback.h"
#include "game/levels/CameraManager.h"
#include "game/levels/InputManager.h"
#include "game/levels/LevelTestScene.h"
#include "game/levels/passengers/PassengerLevelManager.h"
#include "game/levels/passengers/PassengerXrayManager.h"
#include "game/meta/UIFadeTransition.h"
#include "game/meta/VIPRewardPopup.h"
#include "game/presentation/PassengerView.h"
#include "game/presentation/StarProgressBar.h"
#include "game/scene/EquipmentModels.h"
#include "game/scene/LevelViewsScene.h"
#include "game/scene/PassengerScenery.h"
#include "game/scene/UiBuilder.h"

inline ObjectsParameters Guilty(int rejected = 1, int valid = 0) { return {"guilty", valid, rejected}; }
inline ObjectsParameters Innocent(int valid = 0) { return {"innocent", valid, 0}; }

class PassengerLevelTestScene : public LevelTestScene<PassengerLevelData> {
public:
    explicit PassengerLevelTestScene(std::vector<ObjectsParameters> queue, bool vipDay = false)
        : LevelTestScene("levels/test_passengers.json", 11, 15.0f)
    {
        level.passengersObjects = std::move(queue);
        day.HasVIPPassenger = vipDay;
        airport.airport = Destination::PARIS;
        data.destinationsList = {DestinationData{Destination::PARIS, &airport, 1.5f, 0}};
        data.rejectedArticles = {ProductId::KATANA,       ProductId::HANDGUN,     ProductId::UZI,
                                 ProductId::SHOTGUN,      ProductId::AXE,         ProductId::RAMBOKNIFE,
                                 ProductId::NAILEDPLANK,  ProductId::BOW,         ProductId::SWORD,
                                 ProductId::KNUCLEDUSTER, ProductId::CHAINSAW,    ProductId::HACKSAW,
                                 ProductId::SCISSORS,     ProductId::ASSAULTRIFLE};
        data.scanRadius = 0.1f; // as the shipped game data sets it for these characters
    }
    ~PassengerLevelTestScene() { Close(); }

    // Builds the scene; `configure` runs inside the build, before any creation hook.
    void Build(const std::function<void(PassengerLevelTestScene&)>& configure = {})
    {
        scene = std::make_unique<Scene>();
        Scene::BuildScope build(*scene);
        GameObject* managers = AddManagers();
        input = managers->CreateChild("InputManager")->AddComponent<InputManager>();
        input->m_holdEnabled = true;

        Canvas* canvas = AddViews(managers);
        router->m_autolinkedViews = {{GameState::PASSENGERS, UIView::PASSENGERS}};
        hud = BuildPassengerView(canvas->gameObject());
        popup = UiBuilder::AddView<VIPRewardPopup>(canvas->gameObject(), "VIPRewardPopup", UIView::VIP_REWARD_POPUP);
        // The popup knows every VIP object, so it shows whichever the VIP carries.
        for (ProductId id : {ProductId::VIP_PIG, ProductId::VIP_JEWEL, ProductId::VIP_GOLDBAR, ProductId::VIP_GIFT,
                             ProductId::VIP_STAR})
            popup->vipSpritesList.push_back({id, nullptr});

        playCamera = AddCameras(managers, "CM_Passengers", {0, 3.2f, -6.5f}, {0, 1.6f, 1.0f},
                                {GameState::PASSENGERS_INTRO, GameState::PASSENGERSINSTRUCTIONS, GameState::PASSENGERS,
                                 GameState::SUCCESS});
        GameObject* root = AddFlow(managers, "ScanPassengersScenery");
        gm->m_scanPassengersHierarchy = root;
        equipment = BuildEquipmentModels(managers, root, nullptr);
        passengers = BuildPassengerScenery(*scene, root, managers, canvas->gameObject(), playCamera);
        gm->m_passengerLevelManager = passengers.levelManager;
        if (configure)
            configure(*this);
    }

    PassengerLevelManager* Level() const { return passengers.levelManager; }
    PassengerXrayManager* Lens() const { return passengers.xray; }
    StarProgressBar* Bar() const { return hud ? hud->m_starProgressBar.get() : nullptr; }

    bool EnterPlay()
    {
        Frame();
        states->ChangeState(GameState::PASSENGERSINSTRUCTIONS);
        Frame();
        states->ChangeState(GameState::PASSENGERS);
        return StepUntil([this] { return ReadyForAnswer(); });
    }

    bool Press(bool approve) { return (approve ? passengers.approve : passengers.reject)->Press(); }
    // Answers and waits until the next passenger stands in the scanner (or the level ends).
    bool AnswerAndWait(bool approve)
    {
        if (!Press(approve))
            return false;
        const int judged = Level()->m_numberOfObjectsChecked;
        return StepUntil([this, judged] {
            return Level()->m_numberOfObjectsChecked > judged &&
                   (ReadyForAnswer() || Level()->m_numberOfObjectsChecked == Level()->NumberToCheck);
        });
    }

    AirportData airport;

    InputManager* input = nullptr;
    PassengerView* hud = nullptr;
    VIPRewardPopup* popup = nullptr;
    GameObject* playCamera = nullptr;
    EquipmentModels equipment;
    PassengerScenery passengers;
};
