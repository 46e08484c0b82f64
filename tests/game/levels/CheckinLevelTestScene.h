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
inline LuggageData Suitcase(bool destination = true, bool weight = true,
                            LuggagesColors color = LuggagesColors::NONE)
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

class CheckinLevelTestScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit CheckinLevelTestScene(std::vector<std::optional<LuggageData>> suitcases)
    {
        level.fileName = "levels/test_checkin.json";
        level.luggagesList = std::move(suitcases);
        contract.fileName = "contracts/test.json";
        contract.MinMoney = 10;
        contract.MaxMoney = 30;
        contract.levels = {&level};
        day.fileName = "days/test.json";
        day.contracts = {&contract};
        const std::pair<Destination, AirportData*> cities[] = {
            {Destination::PARIS, &paris}, {Destination::TOKYO, &tokyo}, {Destination::NY, &ny}};
        for (auto [dest, airport] : cities) {
            airport->airport = dest;
            airport->cityName = dest == Destination::PARIS ? "city_paris" : dest == Destination::TOKYO ? "city_tokyo" : "city_new_york";
            auto picto = std::make_shared<Sprite>();
            picto->name = "picto_" + EnumName(dest);
            airport->pictoSprite = picto;
            airport->luggageIndicatorTexture = std::make_shared<Texture2D>("luggage_badge_" + EnumName(dest));
            data.destinationsList.push_back(DestinationData{dest, airport, 1.0f, 0});
        }
        data.daysList = {&day};
        data.conveyorBeltSpeed = 3;
        PlayerPrefs::SetStore(&store);
        Haptics::Reset();
        Time::Reset();
        Random::InitState(11);
        m_previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(AS_CONTENT_DIR);
        Application::SetLanguageOverride("en");
    }

    ~CheckinLevelTestScene()
    {
        scene.reset();
        Haptics::Reset();
        PlayerPrefs::SetStore(nullptr);
        Time::SetTimeScale(1.0f);
        Application::SetLanguageOverride("");
        Resources::SetContentRoot(m_previousRoot);
    }

    // Builds the scene; `configure` runs inside the build, before any creation hook.
    void Build(const std::function<void(CheckinLevelTestScene&)>& configure = {})
    {
        scene = std::make_unique<Scene>();
        Scene::BuildScope build(*scene);
        GameObject* managers = scene->CreateObject("Managers");
        states = managers->CreateChild("StateManager")->AddComponent<StateManager>();
        managers->CreateChild("TranslationManager")->AddComponent<TranslationManager>();
        managers->CreateChild("MobileHapticManager")->AddComponent<MobileHapticManager>();
        router = managers->CreateChild("UIManager")->AddComponent<UIManager>();
        for (GameState s : {GameState::LUGGAGES_CHECK_INTRO, GameState::LUGGAGES_CHECK_INSTRUCTIONS, GameState::LUGGAGES_CHECK})
            router->m_autolinkedViews.push_back({s, static_cast<UIView>(static_cast<int>(s))});
        Canvas* canvas = UiBuilder::AddCanvas(*scene, "UICanvas");
        router->m_targetCanvas = canvas;
        Canvas* transition = UiBuilder::AddCanvas(*scene, "TransitionCanvas", 1000);
        transition->gameObject()->AddComponent<Image>();
        transition->gameObject()->AddComponent<UIFadeTransition>();
        transition->SetEnabled(false);

        GameObject* cameraObject = scene->CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<CameraBrain>();
        GameObject* vcams = scene->CreateObject("VirtualCameras");
        GameObject* shot = vcams->CreateChild("CM_CheckIn");
        shot->transform()->SetPosition({0, 3.6f, -6.0f});
        shot->transform()->LookAt({0, 1.2f, 0.5f});
        vcam = shot->AddComponent<VirtualCamera>();
        CameraNoise* noise = vcam->AddNoise();
        noise->SetAmplitudeGain(0.0f);
        noise->SetFrequencyGain(0.0f);
        cameras = managers->CreateChild("CameraManager")->AddComponent<CameraManager>();
        cameras->m_virtualCameras = vcams;
        for (GameState s : {GameState::LUGGAGES_CHECK_INTRO, GameState::LUGGAGES_CHECK_INSTRUCTIONS,
                            GameState::LUGGAGES_CHECK, GameState::SUCCESS})
            cameras->m_autolinkedCameras.push_back({s, vcam});

        gm = managers->CreateChild("GameManager")->AddComponent<GameManager>();
        gm->m_gameData = &data;
        GameObject* root = scene->CreateObject("CheckLuggagesScenery");
        root->SetActive(false);
        gm->m_checkLuggagesHierarchy = root;
        checkIn = BuildCheckinScenery(*scene, root, managers, canvas->gameObject(), colors);
        gm->m_luggagesCheckLevelManager = checkIn.levelManager;
        if (configure)
            configure(*this);
    }

    LuggagesCheckLevelManager* Level() const { return checkIn.levelManager; }
    LuggagesCheckView* Hud() const { return checkIn.hud; }

    void Frame() { scene->Frame(kFrame); }
    void Step(float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    bool StepUntil(const std::function<bool()>& done, float limit = 10.0f)
    {
        for (float t = 0; t < limit; t += kFrame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    bool ReadyForAnswer() const { return !gm->MoveObjects() && gm->AreButtonsInteractable(); }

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

    PrefsStore store;
    GameData data;
    DayData day;
    Contract contract;
    LuggageCheckLevelData level;
    AirportData paris, tokyo, ny;
    LuggagesCheckData colors = TestColors();

    std::unique_ptr<Scene> scene;
    StateManager* states = nullptr;
    UIManager* router = nullptr;
    CameraManager* cameras = nullptr;
    VirtualCamera* vcam = nullptr;
    GameManager* gm = nullptr;
    CheckinScenery checkIn;

private:
    std::filesystem::path m_previousRoot;
};
