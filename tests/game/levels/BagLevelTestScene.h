#pragma once
// A small scene for the bag level: the state machine, the view router with the bag HUD,
// the crossfade, one virtual camera with a brain (so shakes go through its noise stage),
// the flow controller on hand-built content (one day, one contract, one bag level, one
// destination) and the bag scenery, with bag templates made from the test's own catalogue.
//
// Building it runs the real start-up: on day 1 the flow controller loads the level and
// enters LUGGAGES_SCAN_INTRO. EnterPlay() then goes through INSTRUCTIONS to LUGGAGES_SCAN and
// waits until the first bag has stopped in the scanner.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/AirportData.h"
#include "game/core/BagCatalogue.h"
#include "game/core/BagLevelData.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/ButtonFeedback.h"
#include "game/levels/CameraManager.h"
#include "game/levels/LevelTestScene.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"
#include "game/meta/UIFadeTransition.h"
#include "game/presentation/InGameView.h"
#include "game/presentation/StarProgressBar.h"
#include "game/scene/BagScenery.h"
#include "game/scene/BagTemplates.h"
#include "game/scene/UiBuilder.h"

// Catalogue entries for tests: {"name", {articles...}} with the families of their bands.
inline BagTemplateData TestBag(std::string name, std::vector<ArticleData> articles, std::string model = "suitcase")
{
    BagTemplateData bag;
    bag.name = std::move(name);
    bag.model = std::move(model);
    bag.articles = std::move(articles);
    return bag;
}

inline ArticleData A(ProductId id) { return {id, *DefaultProductFamily(id)}; }

class BagLevelTestScene : public LevelTestScene<BagLevelData> {
public:
    // The catalogue the templates are made from, and the level's row (names, "" for a gap).
    BagLevelTestScene(std::vector<BagTemplateData> catalogue, std::vector<std::string> row)
        : LevelTestScene("levels/test_bags.json", 7, 10.0f), m_catalogue(std::move(catalogue))
    {
        level.objectsToScan = std::move(row);
        level.m_objectives = {"objective_no_weapons"};
        level.m_objectiveSprites = {std::make_shared<Sprite>()};
        airport.airport = Destination::PARIS;
        data.destinationsList = {DestinationData{Destination::PARIS, &airport, 1.5f, 0}};
        data.conveyorBeltSpeed = 3;
        data.showTimeBeforeThrow = 1;
        data.showTimeOnFail = 1.25f;
    }
    ~BagLevelTestScene() { Close(); }

    // Builds the scene; `configure` runs inside the build, before any creation hook.
    void Build(const std::function<void(BagLevelTestScene&)>& configure = {})
    {
        scene = std::make_unique<Scene>();
        Scene::BuildScope build(*scene);
        GameObject* managers = AddManagers();
        Canvas* canvas = AddViews(managers);
        router->m_autolinkedViews = {{GameState::LUGGAGES_SCAN, UIView::LUGGAGES_SCAN}};
        AddCameras(
            managers, "CM_Bags", {0, 4.8f, -7.5f}, {0, 1.0f, 1.0f},
            {GameState::LUGGAGES_SCAN_INTRO, GameState::INSTRUCTIONS, GameState::LUGGAGES_SCAN, GameState::SUCCESS});
        GameObject* bagRoot = AddFlow(managers, "ScanLuggagesScenery");
        gm->m_scanLuggagesHierarchy = bagRoot;

        bags = BuildBagScenery(*scene, bagRoot, managers, canvas->gameObject());
        for (const BagTemplateData& entry : m_catalogue)
            bags.levelManager->m_bagTemplates.push_back(BagTemplates::Build(entry, kXrayLayer));
        gm->m_luggagesScanLevelManager = bags.levelManager;
        gm->m_luggagesXrayScript = bags.xray;
        if (configure)
            configure(*this);
    }

    LuggagesScanLevelManager* Level() const { return bags.levelManager; }
    InGameView* Hud() const { return bags.hud; }
    StarProgressBar* Bar() const { return bags.hud ? bags.hud->m_starProgressBar.get() : nullptr; }

    // From the intro through the instructions into play, until the first bag waits.
    bool EnterPlay()
    {
        Frame();
        states->ChangeState(GameState::INSTRUCTIONS);
        Frame();
        states->ChangeState(GameState::LUGGAGES_SCAN);
        return StepUntil([this] { return ReadyForAnswer(); });
    }

    // A press on a world button, as the player makes it.
    bool Press(bool approve) { return (approve ? bags.approve : bags.reject)->Press(); }

    AirportData airport;
    BagScenery bags;

private:
    std::vector<BagTemplateData> m_catalogue;
};
