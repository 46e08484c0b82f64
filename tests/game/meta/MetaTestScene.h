#pragma once
// A small scene for the home, contract-board, day-flow and passport screens: the state
// machine, the translation tables, the view router (no state-to-view table: tests open the
// views themselves), the flow controller on hand-made content with a recording bag level
// manager, the home hall with the passport, and the screens built by their own builders.
// The screens' services are a recording stand-in.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/AirportData.h"
#include "game/core/BagLevelData.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerServices.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"
#include "game/meta/TranslationManager.h"
#include "game/scene/ContractScene.h"
#include "game/scene/DayFlowScene.h"
#include "game/scene/HomeScenery.h"
#include "game/scene/MenuScene.h"
#include "game/meta/MainMenuView.h"
#include "game/services/RateboxManager.h"
#include "game/scene/PassportScene.h"
#include "game/scene/UiBuilder.h"
#include "ScreenServicesStandIn.h"

namespace MetaTest {
constexpr float kFrame = 1.0f / 60.0f;

// The bag level manager with its content replaced by a record of the loads.
class RecordingBagLevelManager : public LuggagesScanLevelManager {
public:
    void LoadLevel(LevelData* level) override
    {
        loads.push_back(level);
        SetCurrentLevelData(level);
        NumberToCheck = 3;
    }
    void Unload() override {}
    std::vector<LevelData*> loads;
};

struct QuietFlowServices final : GameManagerServices {
    bool IsRewardedReady() override { return false; }
    void ShowRewarded(const std::string&, const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
    void SubscribeRewardReceived(GameManager&) override {}
    void UnsubscribeRewardReceived(GameManager&) override {}
    void LogEventProgressionStart(const std::string&, const FlowEventParams&) override {}
    void LogEventProgressionComplete(bool, const FlowEventParams&) override {}
    void LogCustomEvent(const std::string&, bool, const FlowEventParams&) override {}
    void SetDestinationsVisited() override {}
};

// Hand-made content: day 1 of one contract, then `days` more days whose contracts are
// given by (MinMoney, MaxMoney, number of levels); every contract goes to Paris (x1.5).
struct Content {
    struct ContractSpec {
        float minMoney;
        float maxMoney;
        int levels;
    };

    GameData game;
    std::vector<std::unique_ptr<DayData>> days;
    std::vector<std::unique_ptr<Contract>> contracts;
    std::vector<std::unique_ptr<BagLevelData>> levels;
    std::vector<std::unique_ptr<AirportData>> airports;

    explicit Content(const std::vector<ContractSpec>& dayContracts, int extraDays = 2)
    {
        game.vIPContractCoinMultiplier = 2.0f;
        game.smallPlanePassengers = {40, 90};
        game.mediumPlanePassengers = {90, 180};
        game.largePlanePassengers = {180, 350};
        game.vipPlanePassengers = {4, 12};
        game.vipWonCoins = 500;
        const Destination cities[] = {Destination::PARIS, Destination::NY, Destination::GIZA};
        const char* names[] = {"city_paris", "city_new_york", "city_giza"};
        for (int i = 0; i < 3; ++i) {
            auto airport = std::make_unique<AirportData>();
            airport->airport = cities[i];
            airport->cityName = names[i];
            game.destinationsList.push_back({cities[i], airport.get(), 1.5f, i == 0 ? 0 : 1});
            airports.push_back(std::move(airport));
        }
        AddDay({{10, 20, 1}});
        for (int d = 0; d < extraDays; ++d)
            AddDay(dayContracts);
    }

    void AddDay(const std::vector<ContractSpec>& specs)
    {
        auto day = std::make_unique<DayData>();
        for (const ContractSpec& spec : specs) {
            auto contract = std::make_unique<Contract>();
            contract->MinMoney = spec.minMoney;
            contract->MaxMoney = spec.maxMoney;
            for (int l = 0; l < spec.levels; ++l) {
                auto level = std::make_unique<BagLevelData>();
                contract->levels.push_back(level.get());
                levels.push_back(std::move(level));
            }
            day->contracts.push_back(contract.get());
            contracts.push_back(std::move(contract));
        }
        game.daysList.push_back(day.get());
        days.push_back(std::move(day));
    }
};

class Fixture {
public:
    // Builds the scene on `content` with the saved day number `day`, and runs its first
    // frame (on a day above 1 the flow controller enters MENU and loads the day).
    Fixture(Content& content, int day)
    {
        PlayerPrefs::SetStore(&store);
        Time::Reset();
        Random::InitState(7);
        m_previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(AS_CONTENT_DIR);
        SaveManager::SetLevel(day);
        logCursor = Log::TotalWritten();

        Scene::BuildScope build(scene);
        GameObject* managers = scene.CreateObject("Managers");
        states = managers->CreateChild("StateManager")->AddComponent<StateManager>();
        managers->CreateChild("TranslationManager")->AddComponent<TranslationManager>();
        router = managers->CreateChild("UIManager")->AddComponent<UIManager>();
        GameObject* world = scene.CreateObject("World");
        home = BuildHomeScenery(world);
        bagManager = world->CreateChild("BagLevel")->AddComponent<RecordingBagLevelManager>();
        gm = managers->CreateChild("GameManager")->AddComponent<GameManager>();
        gm->SetServices(&flowServices);
        gm->m_gameData = &content.game;
        gm->m_luggagesScanLevelManager = bagManager;
        gm->m_homeHierarchy = home;

        rate = BuildRateboxManager(managers);
        Canvas* canvas = UiBuilder::AddCanvas(scene, "UICanvas");
        router->m_targetCanvas = canvas;
        menu = BuildMainMenuView(canvas->gameObject());
        // The rating pre-popup of the results screens, as a bare popup of its id.
        UiBuilder::AddView<AbstractView>(canvas->gameObject(), "PreNotationView", UIView::PRE_NOTATION_POPUP);
        contract = BuildContractView(canvas->gameObject());
        BuildDayFlowViews(canvas->gameObject());
        passport = BuildPasseportView(canvas->gameObject());
        BuildPassportModel(scene);
        states->OnGameStateChanged.Subscribe([this](GameState s) { broadcast.push_back(s); });
    }

    ~Fixture()
    {
        scene.Clear();
        PlayerPrefs::SetStore(nullptr);
        Time::SetTimeScale(1.0f);
        Resources::SetContentRoot(m_previousRoot);
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            scene.Frame(kFrame);
    }
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    bool Broadcast(GameState s) const
    {
        for (GameState b : broadcast)
            if (b == s)
                return true;
        return false;
    }

    template <class V>
    V* View() const
    {
        return scene.FindObjectOfType<V>(true);
    }

    PrefsStore store; // in memory
    ScreenServicesStandIn services;
    QuietFlowServices flowServices;
    Scene scene;
    StateManager* states = nullptr;
    UIManager* router = nullptr;
    GameManager* gm = nullptr;
    RecordingBagLevelManager* bagManager = nullptr;
    GameObject* home = nullptr;
    ContractView* contract = nullptr;
    MainMenuView* menu = nullptr;
    RateboxManager* rate = nullptr;
    PasseportView* passport = nullptr;
    std::vector<GameState> broadcast;
    std::size_t logCursor = 0;

private:
    std::filesystem::path m_previousRoot;
};
} // namespace MetaTest
