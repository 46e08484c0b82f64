#pragma once
// The flow controller: runs the game from start-up to the end of each day.
//
// Contents:
//   scene values     configuration, level managers, scenery roots, lights, backdrops
//   start-up         Awake (destinations of day 1, sky tint, subscriptions), Start (money,
//                    light, scan effect), Init once the service toolkit is ready
//   days             LoadDay (days past the list are drawn at random, never entry 0),
//                    SetDayContracts (a destination for every contract),
//                    RegisterSelectedContract
//   levels           LoadLevel, ActiveLevelManager, OnLevelEnded, CompleteLevel, SkipLevel
//   state handler    sceneries shown per state, analytics of level start and end
//   money            AddMoney, SpendMoney (never below zero), GetMoney, OnMoneyUpdate
//   pacing           MoveObjects with OnMovementOn / Off / JustBeforeOff, the scan effect,
//                    AreButtonsInteractable, TranslateBags, DelayedMoveBags, the camera
//                    switch that starts a level's first movement
//   queries          destinations, level type names
//
// Everything it keeps across runs goes through the save store: the day number, the
// destination unlock counters, the last destination played and the money. The level index
// is not saved: a restart begins the day again from the menu (day 1: from the first level).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "game/core/Destination.h"
#include "game/core/GameState.h"
#include "game/core/SingletonMB.h"

class CameraManager;
class Contract;
class DayData;
class GameManagerServices;
class LevelData;
class LevelManager;
class LuggagesScanLevelManager;
class LuggagesXrayManager;
class StateManager;
class Transform;
struct AirportData;
struct GameData;

namespace QuorvelGames {
class QuorvelToolkit;
}

class GameManager : public SingletonMB<GameManager> {
public:
    // Placement of the rewarded video that skips a level.
    static constexpr const char* REWARD_SKIP = "next_level";
    // Placement of the interstitial between two objects of a level.
    static constexpr const char* INTERSTITIAL_INGAME = "ingame";

    GameManager();
    ~GameManager() override;

    // --- scene values --------------------------------------------------------------------
    // The configuration; the running content's (ContentDatabase::Current()) when not set.
    GameData* m_gameData = nullptr;
    Ref<GameObject> scanFxParent; // only its x scale is animated
    Ref<LuggagesScanLevelManager> m_luggagesScanLevelManager;
    // The check-in level manager (LuggagesCheckLevelManager). The passenger level manager is
    // not in the game yet: its slot stays empty, so passenger levels load nothing and have no
    // active manager.
    Ref<LevelManager> m_passengerLevelManager;
    Ref<LevelManager> m_luggagesCheckLevelManager;
    Ref<LuggagesXrayManager> m_luggagesXrayScript;
    Color m_noonLightColor = Color::White();
    Color m_afternoonLightcolor = Color::White();
    std::vector<Ref<GameObject>> m_clouds;
    MaterialPtr m_cityBackgroundMaterial;    // "_MainTex": the destination's in-game picture
    MaterialPtr m_backgroundGeneralMaterial; // "_Color": the light colour
    MaterialPtr m_skyMaterial;               // "_TintColor": the destination's city colour
    Ref<GameObject> m_homeHierarchy;
    Ref<GameObject> m_scanLuggagesHierarchy;
    Ref<GameObject> m_checkLuggagesHierarchy;
    Ref<GameObject> m_scanPassengersHierarchy;

    // --- events --------------------------------------------------------------------------
    Event<> OnMovementOn;
    Event<> OnMovementOff;
    Event<> OnMovementJustBeforeOff;
    Event<> OnMoneyUpdate;
    Event<Destination> OnDestinationChosen; // the destination of the contract just completed

    // --- start-up ------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Once the service toolkit is ready: day 1 goes straight to the first level's intro,
    // any later day to MENU.
    void Init();

    // --- days and contracts --------------------------------------------------------------
    void LoadDay();
    void SetDayContracts(DayData& day);
    void RegisterSelectedContract(Contract* c, bool vip);

    // --- levels --------------------------------------------------------------------------
    void LoadLevel();
    // The manager of the current level's kind, or null (no day, no such level, or a kind
    // whose manager is not in the scene).
    LevelManager* ActiveLevelManager() const;
    // Next level of the contract, or the end of the contract. The argument is not used.
    void OnLevelEnded(bool multiplier);
    // End of the contract and of the day; false from the fail screen's retry.
    void CompleteLevel(bool hasWon);
    // Asks for the rewarded video that skips the level, when one is ready and the level can
    // be skipped.
    void SkipLevel();
    // A level can be skipped only while it is in play: a play state, its last object not yet
    // judged. After the last answer the level ends by itself (results, coins, unlock).
    bool CanSkipLevel() const;
    // The ad manager's payout of a rewarded video: "next_level" ends the level it was asked
    // in, if that level is still in play; a payout that lands later is ignored.
    void OnRewardReceived(const std::string& placement);
    void ShowInstructions();
    void HideInstructions();
    void LevelEndReached() { m_levelEndReached = true; }

    // --- money ---------------------------------------------------------------------------
    void AddMoney(float value);
    // Refused silently when the money would fall below zero.
    void SpendMoney(float value);
    float GetMoney() const { return m_money; }

    // --- pacing --------------------------------------------------------------------------
    bool MoveObjects() const { return m_moveObjects; }
    void SetMoveObjects(bool value);
    bool AreButtonsInteractable() const { return m_AreButtonsInteractable; }
    void SetAreButtonsInteractable(bool value);
    // Tweens `bagsParent` along world x by `distance` at the belt speed; its end stops the
    // movement, and OnMovementJustBeforeOff comes half a second before.
    void TranslateBags(Transform* bagsParent, float distance);
    // Restarts the movement after the game data's showTimeOnFail.
    void DelayedMoveBags();
    void TriggerJustBeforeMovementOff();
    // Run at every camera switch: entering a play state starts its first movement.
    void StateCheckAfterCameraMovement();

    // --- queries -------------------------------------------------------------------------
    bool IsVIPContract() const { return m_vIPContract; }
    bool IsDestinationUnlocked(Destination dest) const;
    // The airport of the next destination to unlock; null when every one is unlocked.
    const AirportData* GetNextDestinationData() const;
    static std::string GetLevelType(GameState state);

    // --- properties ----------------------------------------------------------------------
    DayData* ActiveDay() const { return m_activeDay; }
    int CurrentLevelIndex() const { return m_currentLevelIndex; }
    void SetCurrentLevelIndex(int index) { m_currentLevelIndex = index; }
    int Score() const { return m_score; }
    void SetScore(int score) { m_score = score; }
    const std::string& LevelType() const { return m_levelType; }
    bool FirstSessionDay() const { return m_firstSessionDay; }
    GameData* GetGameData() const { return m_gameData; }
    LuggagesScanLevelManager* GetLuggagesScanLevelManager() const { return m_luggagesScanLevelManager.get(); }
    LevelManager* GetPassengerLevelManager() const { return m_passengerLevelManager.get(); }
    LevelManager* GetLuggagesCheckLevelManager() const { return m_luggagesCheckLevelManager.get(); }
    LuggagesXrayManager* LuggagesXrayScript() const { return m_luggagesXrayScript.get(); }
    // The chosen contract of the active day, or null.
    Contract* SelectedContract() const;
    // The level at CurrentLevelIndex of the chosen contract's sorted levels, or null.
    LevelData* CurrentLevel() const;

    // Set by the level managers when the last object of a level has been judged.
    bool m_levelEndReached = false;
    // Counts LoadLevel calls, so a skip video's payout is matched to the level it was asked in.
    int m_levelLoads = 0;
    // m_levelLoads when the skip video was asked; -1 when none is waiting.
    int m_skipAskedForLoad = -1;

    // --- services --------------------------------------------------------------------------
    // Tests replace the scene's services with a stand-in; null puts the default back.
    void SetServices(GameManagerServices* services);
    GameManagerServices& Services() const { return *m_services; }

private:
    void OnGameStateChanged(GameState state);
    void LogLevelStart();
    void LogLevelComplete(bool success);
    // Of the four scenery roots, exactly the one named is active.
    enum class Scenery { Home, CheckIn, Bag, Passenger };
    void ShowOnlyScenery(Scenery scenery);
    // The intro state of the active level's kind; false when there is no active manager.
    bool IntroStateOfActiveLevel(GameState& state) const;
    // Runs `onMiddle` in the middle of a default crossfade (at once without a crossfade).
    void Crossfade(std::function<void()> onMiddle);
    void SetGeneralLight(const Color& color);
    void SetScanFxScaleX(float x, float duration);
    Routine DelayedMoveBagsRoutine();
    // The first screen of the run: from the title screen through a crossfade once it has
    // been up a moment, else at once.
    void EnterFirstScreen(GameState state);
    Routine LeaveSplash(GameState state);

    GameManagerServices* m_services;
    DayData* m_activeDay = nullptr;
    int m_currentLevelIndex = 0;
    int m_score = 0;
    std::string m_levelType;
    bool m_firstSessionDay = true;
    bool m_vIPContract = false;
    float m_money = 0.0f;
    bool m_moveObjects = false;
    bool m_AreButtonsInteractable = false;
    int m_lastRandomDayIndex = -1;
    float scanFxStartScaleX = 1.0f;
    GameState m_currentState = GameState::MENU;
    int m_currentStep = 0;
    int m_currentDay = 0;

    bool m_initDone = false;
    Ref<StateManager> m_stateManager;
    Ref<CameraManager> m_cameraManager;
    Ref<QuorvelGames::QuorvelToolkit> m_toolkit; // whose OnInitComplete runs Init
};
