#pragma once
// A small scene for the check-in level: the state machine, the view router with the three
// check-in views, an English translation table, the crossfade, one virtual camera with a
// brain (shakes go through its noise stage), the flow controller on hand-built content (one
// day, one contract, one check-in level, three destinations) and the check-in scenery with
// its own colour list.
//
// Building it runs the real start-up: on day 1 the flow controller loads the level and
// enters LUGGAGES_CHECK_INTRO. EnterPlay() then goes through the clipboard to
// LUGGAGES_CHECK and waits until the first suitcase is on the scale.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/AirportData.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LuggageCheckLevelData.h"
#include "game/core/LuggagesCheckData.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/ButtonFeedback.h"
#include "game/levels/CameraManager.h"
#include "game/levels/LevelTestScene.h"
#include "game/levels/checkin/LuggageToCheck.h"
#include "game/levels/checkin/LuggagesCheckLevelManager.h"
#include "game/meta/TranslationManager.h"
#include "game/meta/UIFadeTransition.h"
#include "game/presentation/LuggagesCheckView.h"
#include "game/presentation/MobileHapticManager.h"
#include "sdk/haptics/Haptics.h"
#include "game/scene/CheckinScenery.h"
#include "game/scene/UiBuilder.h"

// A suitcase entry: which rules it satisfies, and its colour when it is not drawn.
inline LuggageData Suitcase(bool destination = true, bool weight = true, LuggagesColors color = LuggagesColors::NONE)
{
    LuggageData d;
    d.correctDestination = destination;
    d.hasCorrectWeight = weight;
    d.randomColor = color == LuggagesColors::NONE;
    if (!d.randomColor)
        d.color = color;
    return d;
}

// Three colours, each with its symbol and pictogram.
inline LuggagesCheckData TestColors()
{
    LuggagesCheckData colors;
    const auto entry = [](LuggagesColors name, uint32_t rgb, const char* symbol) {
        auto picto = std::make_shared<Sprite>();
        picto->name = std::string("picto_") + symbol;
        return CheckColorData{name, Color::Hex(rgb), picto, symbol};
    };
    colors.colorData = {entry(LuggagesColors::BLUE, 0x2F80ED, "square"), entry(LuggagesColors::PINK, 0xF26CA7, "heart"),
                        entry(LuggagesColors::GREEN, 0x3BB273, "triangle")};
    return colors;
}

class CheckinLevelTestScene : public LevelTestScene<LuggageCheckLevelData> {
public:
    explicit CheckinLevelTestScene(std::vector<std::optional<LuggageData>> suitcases)
        : LevelTestScene("levels/test_checkin.json", 11, 10.0f)
    {
        level.luggagesList = std::move(suitcases);
        const std::pair<Destination, AirportData*> cities[] = {
            {Destination::PARIS, &paris}, {Destination::TOKYO, &tokyo}, {Destination::NY, &ny}};
        for (auto [dest, airport] : cities) {
            airport->airport = dest;
            airport->cityName = dest == Destination::PARIS   ? "city_paris"
                                : dest == Destination::TOKYO ? "city_tokyo"
                                                             : "city_new_york";
            auto picto = std::make_shared<Sprite>();
            picto->name = "picto_" + EnumName(dest);
            airport->pictoSprite = picto;
            airport->luggageIndicatorTexture = std::make_shared<Texture2D>("luggage_badge_" + EnumName(dest));
            data.destinationsList.push_back(DestinationData{dest, airport, 1.0f, 0});
        }
        data.conveyorBeltSpeed = 3;
        Haptics::Reset();
        m_previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(AS_CONTENT_DIR);
        Application::SetLanguageOverride("en");
    }

    ~CheckinLevelTestScene()
    {
        Close();
        Haptics::Reset();
        Application::SetLanguageOverride("");
        Resources::SetContentRoot(m_previousRoot);
    }

    // Builds the scene; `configure` runs inside the build, before any creation hook.
    void Build(const std::function<void(CheckinLevelTestScene&)>& configure = {})
    {
        scene = std::make_unique<Scene>();
        Scene::BuildScope build(*scene);
        GameObject* managers = AddManagers();
        managers->CreateChild("TranslationManager")->AddComponent<TranslationManager>();
        managers->CreateChild("MobileHapticManager")->AddComponent<MobileHapticManager>();
        Canvas* canvas = AddViews(managers);
        for (GameState s :
             {GameState::LUGGAGES_CHECK_INTRO, GameState::LUGGAGES_CHECK_INSTRUCTIONS, GameState::LUGGAGES_CHECK})
            router->m_autolinkedViews.push_back({s, DefaultViewOf(s)});
        AddCameras(managers, "CM_CheckIn", {0, 3.6f, -6.0f}, {0, 1.2f, 0.5f},
                   {GameState::LUGGAGES_CHECK_INTRO, GameState::LUGGAGES_CHECK_INSTRUCTIONS, GameState::LUGGAGES_CHECK,
                    GameState::SUCCESS});
        GameObject* root = AddFlow(managers, "CheckLuggagesScenery");
        gm->m_checkLuggagesHierarchy = root;
        checkIn = BuildCheckinScenery(*scene, root, managers, canvas->gameObject(), colors);
        gm->m_luggagesCheckLevelManager = checkIn.levelManager;
        if (configure)
            configure(*this);
    }

    LuggagesCheckLevelManager* Level() const { return checkIn.levelManager; }
    LuggagesCheckView* Hud() const { return checkIn.hud; }

    // The intro hands over to the clipboard by itself (0.3 s).
    bool ToInstructions()
    {
        return StepUntil([this] { return states->CurrentState() == GameState::LUGGAGES_CHECK_INSTRUCTIONS; }, 2.0f);
    }
    // Through the clipboard into play, until the first suitcase is on the scale.
    bool EnterPlay()
    {
        if (!ToInstructions())
            return false;
        Frame();
        states->ChangeState(GameState::LUGGAGES_CHECK);
        return StepUntil([this] { return ReadyForAnswer(); });
    }
    bool Press(bool approve) { return (approve ? checkIn.approve : checkIn.reject)->Press(); }
    // The suitcase under judgement.
    LuggageToCheck* Current() const { return checkIn.levelManager->CurrentLuggage(); }

    AirportData paris, tokyo, ny;
    LuggagesCheckData colors = TestColors();
    CheckinScenery checkIn;

private:
    std::filesystem::path m_previousRoot;
};
