/*
 * Drives a day from start-up to its end. Entering MENU loads a day and gives its contracts
 * destinations; once a contract is registered, LoadLevel puts the level at m_currentLevelIndex on
 * stage. Ending a level loads the next one or completes the day, which can move the save forward
 * and unlock a destination. State changes come back through OnGameStateChanged, which sets
 * scenery, movement and analytics. The active level is worked out anew from m_activeDay, its
 * chosen index and m_currentLevelIndex, so these must be right before a call that needs a level
 * manager.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/AirportData.h"
#include "game/core/ContentDatabase.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManagerServices.h"
#include "game/core/LevelData.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/CameraManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"
#include "game/levels/bags/LuggagesXrayManager.h"
#include "game/meta/SplashView.h"
#include "game/meta/UIFadeTransition.h"
#include "game/toolkit/QuorvelToolkit.h"

namespace {
constexpr float kScanFxDuration = 0.4f;
constexpr float kJustBeforeMovementOff = 0.5f;
constexpr const char* kLog = "[GameManager] ";
} // namespace

GameManager::GameManager() : m_services(&GameManagerServices::Default())
{
    // TranslateBags schedules this by its name through Invoke, so the string here and the one
    // there must stay the same.
    RegisterInvocable("TriggerJustBeforeMovementOff", [this] { TriggerJustBeforeMovementOff(); });
}

GameManager::~GameManager() = default;

// The pointer is borrowed, and null brings back the default services. Start subscribes to rewards
// on the services set at that moment and OnDestroy unsubscribes from those set then, so a
// replacement belongs before Start.
void GameManager::SetServices(GameManagerServices* services)
{
    m_services = services ? services : &GameManagerServices::Default();
}

// --- start-up ------------------------------------------------------------------------------

void GameManager::Awake()
{
    // The base class goes first because IsDuplicate is asked right after it. A duplicate leaves
    // here, before it can touch the save or subscribe to the camera and state events.
    SingletonMB<GameManager>::Awake();
    if (IsDuplicate())
        return;
    if (!m_gameData)
        if (ContentDatabase* content = ContentDatabase::Current())
            m_gameData = &content->Game();
    if (!m_gameData)
        Log::Error(std::string(kLog) + "no game data: no day can be loaded");

    if (m_gameData) {
        const std::vector<DestinationData>& destinations = m_gameData->destinationsList;
        // While the saved day is 1, each start sets the unlock count anew. With daysToUnlock of 0,
        // 0, 3, 0 the search stops at index 2, so two destinations are unlocked; the last 0 does
        // not count because it stands behind a locked entry.
        if (SaveManager::GetLevel() == 1) {
            // Entries at the head of the list that need no days are unlocked from the start.
            const auto locked = std::find_if(destinations.begin(), destinations.end(),
                                             [](const DestinationData& d) { return d.daysToUnlock != 0; });
            const int unlocked = static_cast<int>(locked - destinations.begin());
            SaveManager::SetDestinationIndex(unlocked);
            // They start the passport. On a later day a destination is marked only once flown to
            // (its stamp lands then), so a relaunch stamps nothing by itself.
            for (int i = 0; i < unlocked; ++i)
                SaveManager::SetDestinationVisited(destinations[static_cast<std::size_t>(i)].destination);
        }

        const int last = SaveManager::GetLastDestinationVisited();
        if (last >= 0 && last < static_cast<int>(destinations.size())) {
            const AirportData* airport = destinations[static_cast<std::size_t>(last)].destinationFile;
            if (airport && m_skyMaterial)
                m_skyMaterial->SetColor("_TintColor", airport->cityColor);
        } else {
            Log::Warning(std::string(kLog) + "the last destination visited (" + std::to_string(last) +
                         ") is not in the destination list; the sky keeps its colour");
        }
    }

    if (CameraManager* cameras = CameraManager::Instance()) {
        m_cameraManager = cameras;
        cameras->OnBlendFinished.Subscribe(this, &GameManager::StateCheckAfterCameraMovement);
    }
    if (StateManager* states = StateManager::Instance()) {
        m_stateManager = states;
        states->OnGameStateChanged.Subscribe(this, &GameManager::OnGameStateChanged);
    }
}

// Fixes up the save, sets the opening look, then runs Init at once or waits for the toolkit behind
// the splash screen. Awake has already subscribed OnGameStateChanged, so the state changes made
// from here on reach it.
void GameManager::Start()
{
    if (m_gameData && SaveManager::GetLevel() >= 2) {
        const int count = static_cast<int>(m_gameData->destinationsList.size());
        if (SaveManager::GetDestinationIndex() > count)
            SaveManager::SetDestinationIndex(count);
    }
    m_services->SubscribeRewardReceived(*this);

    m_currentLevelIndex = 0;
    if (GameObject* fx = scanFxParent.get()) {
        Transform* t = fx->transform();
        // The authored width has to be read before it is set to 0, since SetMoveObjects(true)
        // grows the effect back to this value.
        scanFxStartScaleX = t->localScale().x;
        t->SetLocalScale({0.0f, t->localScale().y, t->localScale().z});
    }
    m_money = SaveManager::GetPlayerMoney();
    SetGeneralLight(m_noonLightColor);
    for (const Ref<GameObject>& cloud : m_clouds)
        if (GameObject* c = cloud.get())
            c->SetActive(true);

    QuorvelGames::QuorvelToolkit* toolkit = QuorvelGames::QuorvelToolkit::Instance();
    if (!toolkit) {
        // Without a service layer there is nothing to wait for; waiting would hold the game
        // on the splash screen for ever.
        Log::Warning(std::string(kLog) + "no service toolkit in the scene; starting without it");
        Init();
    } else if (toolkit->IsInitialized()) {
        Init();
    } else {
        m_toolkit = toolkit;
        toolkit->OnInitComplete.Subscribe(this, &GameManager::Init);
        if (StateManager* states = StateManager::Instance())
            states->ChangeState(GameState::SPLASH);
    }
    m_services->SetDestinationsVisited();
}

// The unsubscribing goes through the references stored in Awake and Start rather than Instance(),
// so it reaches the very objects subscribed to, and a reference that no longer resolves is
// skipped.
void GameManager::OnDestroy()
{
    if (CameraManager* cameras = m_cameraManager.get())
        cameras->OnBlendFinished.Unsubscribe(this, &GameManager::StateCheckAfterCameraMovement);
    if (StateManager* states = m_stateManager.get())
        states->OnGameStateChanged.Unsubscribe(this, &GameManager::OnGameStateChanged);
    if (QuorvelGames::QuorvelToolkit* toolkit = m_toolkit.get())
        toolkit->OnInitComplete.Unsubscribe(this, &GameManager::Init);
    m_services->UnsubscribeRewardReceived(*this);
}

// Day 1 skips the menu: its first contract is registered, its first level loaded, and that level's
// intro is the first screen. From day 2 on this only asks for MENU, and OnGameStateChanged loads
// the day in response.
void GameManager::Init()
{
    // The toolkit completes its start-up once; a second report must not restart the day.
    if (m_initDone)
        return;
    m_initDone = true;
    if (QuorvelGames::QuorvelToolkit* toolkit = m_toolkit.get())
        toolkit->OnInitComplete.Unsubscribe(this, &GameManager::Init);

    StateManager* states = StateManager::Instance();
    if (SaveManager::GetLevel() == 1) {
        SetMoveObjects(false);
        m_currentLevelIndex = 0;
        LoadDay();
        if (!m_activeDay || m_activeDay->contracts.empty()) {
            Log::Error(std::string(kLog) + "the first day has no contract to play");
            return;
        }
        RegisterSelectedContract(m_activeDay->contracts.front(), false);
        LoadLevel();
        SetAreButtonsInteractable(false);
        GameState intro;
        if (states && IntroStateOfActiveLevel(intro))
            EnterFirstScreen(intro);
    } else if (states) {
        EnterFirstScreen(GameState::MENU);
    }
}

void GameManager::EnterFirstScreen(GameState state)
{
    StateManager* states = StateManager::Instance();
    if (!states)
        return;
    const UIManager* router = UIManager::Instance();
    const bool splashUp = states->CurrentState() == GameState::SPLASH && router &&
                          dynamic_cast<const SplashView*>(router->GetView(UIView::SPLASH_SCREEN));
    if (!splashUp) {
        states->ChangeState(state);
        return;
    }
    StartCoroutine(LeaveSplash(state), "LeaveSplash");
}

Routine GameManager::LeaveSplash(GameState state)
{
    // The title stays up a moment even when the toolkit is quick; never longer than that
    // if the title screen was not opened after all.
    const float start = Time::unscaledTime();
    // The condition looks the view up again at each check instead of holding a pointer to it
    // across the wait; finding no view ends the wait.
    const WaitUntil shown([start] {
        const UIManager* router = UIManager::Instance();
        const auto* splash = router ? dynamic_cast<const SplashView*>(router->GetView(UIView::SPLASH_SCREEN)) : nullptr;
        return !splash || splash->ShownLongEnough() || Time::unscaledTime() - start >= SplashView::kMinimumSeconds;
    });
    co_await shown;
    Crossfade([state] {
        if (StateManager* states = StateManager::Instance())
            states->ChangeState(state);
    });
}

// --- days and contracts ----------------------------------------------------------------------

void GameManager::LoadDay()
{
    // Runs on each entry to MENU, not once per day number. Past the end of the list a return to
    // the menu can therefore bring another day, and SetDayContracts draws the destinations again
    // in any case.
    if (!m_gameData || m_gameData->daysList.empty()) {
        Log::Error(std::string(kLog) + "the day list is empty: no day to load");
        m_activeDay = nullptr;
        return;
    }
    const int n = static_cast<int>(m_gameData->daysList.size());
    int day = SaveManager::GetLevel();
    if (day < 1) {
        Log::Warning(std::string(kLog) + "saved day " + std::to_string(day) + " is below 1; playing day 1");
        day = 1;
    }
    int index = day - 1;
    if (index >= n) {
        // Past the list, days repeat at random; entry 0 is the tutorial and never comes back.
        if (n < 3) {
            // With fewer than three days the exclusion of the last draw can leave nothing:
            // replay the last entry.
            index = n - 1;
        } else if (m_lastRandomDayIndex < 0) {
            index = Random::Range(1, n - 1);
        } else {
            // A uniform pick among 1 .. n-1 without the last draw.
            index = Random::Range(1, n - 1);
            // Moving the upper part up by one closes the gap left by the last draw. With n = 5 and
            // a last draw of 2, Range gives 1, 2 or 3; 1 stays, 2 becomes 3 and 3 becomes 4, so 1,
            // 3 and 4 are equally likely.
            if (index >= m_lastRandomDayIndex)
                ++index;
        }
        m_lastRandomDayIndex = index;
    }
    m_activeDay = m_gameData->daysList[static_cast<std::size_t>(index)];
    if (!m_activeDay) {
        Log::Error(std::string(kLog) + "day entry " + std::to_string(index) + " is empty");
        return;
    }
    SetDayContracts(*m_activeDay);
}

// Draws an airport and its coin factor for each contract from the unlocked head of the destination
// list. Both are written into the shared Contract objects and stay until the next draw. Two
// contracts may get the same city.
void GameManager::SetDayContracts(DayData& day)
{
    if (!m_gameData || m_gameData->destinationsList.empty())
        return;
    const std::vector<DestinationData>& destinations = m_gameData->destinationsList;
    const int count = static_cast<int>(destinations.size());
    for (std::size_t i = 0; i < day.contracts.size(); ++i) {
        Contract* contract = day.contracts[i];
        if (!contract)
            continue;
        const int unlocked = std::clamp(SaveManager::GetDestinationIndex(), 0, count);
        int index = 0;
        // With 3 destinations unlocked, a forced first contract gets index 2, the newest, while
        // the other contracts still draw from 0 to 2.
        if (i == 0 && SaveManager::GetForceDestination())
            index = unlocked - 1; // the destination unlocked last
        else
            index = Random::Range(0, unlocked);
        // Covers an unlock count of 0, where the forced pick gives -1, by falling back to the
        // first destination.
        index = std::clamp(index, 0, count - 1);
        const DestinationData& entry = destinations[static_cast<std::size_t>(index)];
        contract->Airport = entry.destinationFile;
        contract->multiplicator = entry.multiplicator;
    }
}

// Stores the contract's position in the active day, which SelectedContract reads, so it has to run
// before LoadLevel. A contract that is not in the day is only logged, and the earlier choice stays
// in force.
void GameManager::RegisterSelectedContract(Contract* c, bool vip)
{
    m_vIPContract = vip;
    if (m_activeDay) {
        const auto& contracts = m_activeDay->contracts;
        const auto it = std::find(contracts.begin(), contracts.end(), c);
        if (it != contracts.end())
            m_activeDay->indexOfChosenContract = static_cast<int>(it - contracts.begin());
        else
            Log::Error(std::string(kLog) + "the registered contract is not one of the active day's");
    } else {
        Log::Error(std::string(kLog) + "a contract was registered with no active day");
    }
    m_firstSessionDay = false;
}

// --- levels ----------------------------------------------------------------------------------

Contract* GameManager::SelectedContract() const { return m_activeDay ? m_activeDay->GetSelectedContract() : nullptr; }

// m_currentLevelIndex counts in the sorted list, not in authored order. Null covers no active day,
// no valid choice and an index outside the list, so callers test one pointer.
LevelData* GameManager::CurrentLevel() const
{
    Contract* contract = SelectedContract();
    if (!contract)
        return nullptr;
    const std::vector<LevelData*>& levels = contract->GetSortedLevels();
    if (m_currentLevelIndex < 0 || m_currentLevelIndex >= static_cast<int>(levels.size()))
        return nullptr;
    return levels[static_cast<std::size_t>(m_currentLevelIndex)];
}

// Null can mean no current level, an unknown kind or a manager absent from the scene; the callers
// treat these alike. LoadLevel tests the same three class names in its own chain, so a new kind
// needs a branch in both.
LevelManager* GameManager::ActiveLevelManager() const
{
    const LevelData* level = CurrentLevel();
    if (!level)
        return nullptr;
    const std::string_view kind = level->ClassName();
    if (kind == "BagLevelData")
        return m_luggagesScanLevelManager.get();
    if (kind == "PassengerLevelData")
        return m_passengerLevelManager.get();
    if (kind == "LuggageCheckLevelData")
        return m_luggagesCheckLevelManager.get();
    return nullptr;
}

// Leaves `state` untouched when it returns false, so callers may read it only after true. With a
// null manager ruled out first, an unset manager reference cannot match the comparisons below.
bool GameManager::IntroStateOfActiveLevel(GameState& state) const
{
    const LevelManager* manager = ActiveLevelManager();
    if (!manager)
        return false;
    if (manager == m_luggagesScanLevelManager.get())
        state = GameState::LUGGAGES_SCAN_INTRO;
    else if (manager == m_passengerLevelManager.get())
        state = GameState::PASSENGERS_INTRO;
    else
        state = GameState::LUGGAGES_CHECK_INTRO;
    return true;
}

void GameManager::LoadLevel()
{
    m_score = 0;
    // Numbers the loads so that a skip video asked for in one level can be told from the level on
    // stage when it pays out. It goes up even if the load fails further down.
    ++m_levelLoads;
    // Level indexes 0 and 1 play at noon with clouds, those from 2 on in the afternoon without
    // them.
    SetGeneralLight(m_currentLevelIndex >= 2 ? m_afternoonLightcolor : m_noonLightColor);
    for (const Ref<GameObject>& cloud : m_clouds)
        if (GameObject* c = cloud.get())
            c->SetActive(m_currentLevelIndex < 2);

    Contract* contract = SelectedContract();
    if (!contract) {
        Log::Error(std::string(kLog) + "LoadLevel with no chosen contract");
        return;
    }
    if (const AirportData* airport = contract->Airport) {
        if (m_cityBackgroundMaterial)
            m_cityBackgroundMaterial->SetTexture("_MainTex", airport->inGameSprite);
        if (m_skyMaterial)
            m_skyMaterial->SetColor("_TintColor", airport->cityColor);
    }

    LevelData* level = CurrentLevel();
    if (!level) {
        Log::Error(std::string(kLog) + "the chosen contract has no level at index " +
                   std::to_string(m_currentLevelIndex));
        return;
    }
    const std::string_view kind = level->ClassName();
    GameObject* root = nullptr;
    LevelManager* manager = nullptr;
    if (kind == "BagLevelData") {
        root = m_scanLuggagesHierarchy.get();
        manager = m_luggagesScanLevelManager.get();
    } else if (kind == "PassengerLevelData") {
        root = m_scanPassengersHierarchy.get();
        manager = m_passengerLevelManager.get();
    } else if (kind == "LuggageCheckLevelData") {
        root = m_checkLuggagesHierarchy.get();
        manager = m_luggagesCheckLevelManager.get();
    } else {
        Log::Warning(std::string(kLog) + "level '" + level->fileName + "' is of an unknown kind; nothing is loaded");
        return;
    }
    if (root)
        root->SetActive(true);
    if (manager) {
        manager->ClearMistakes();
        manager->LoadLevel(level);
    } else
        Log::Warning(std::string(kLog) + "no level manager in the scene for '" + level->fileName + "'");
}

// Unload comes first because ActiveLevelManager follows m_currentLevelIndex, and after the
// increment it would return the next level's manager. With 3 levels, index 1 gives 2 >= 3, which
// is false, so the level at index 2 is loaded; from index 2 it is 3 >= 3 and the day is completed.
void GameManager::OnLevelEnded(bool /*multiplier*/)
{
    if (LevelManager* manager = ActiveLevelManager())
        manager->Unload();
    Contract* contract = SelectedContract();
    const int levels = contract ? static_cast<int>(contract->GetSortedLevels().size()) : 0;
    if (m_currentLevelIndex + 1 >= levels) {
        CompleteLevel(true);
        return;
    }
    ++m_currentLevelIndex;
    LoadLevel();
    if (SaveManager::GetLevel() == 1) {
        Crossfade([this] {
            GameState intro;
            if (IntroStateOfActiveLevel(intro))
                if (StateManager* states = StateManager::Instance())
                    states->ChangeState(intro);
        });
    } else {
        if (GameObject* home = m_homeHierarchy.get())
            home->SetActive(true);
        Crossfade([] {
            if (StateManager* states = StateManager::Instance())
                states->ChangeState(GameState::IN_BETWEEN_PHASES);
        });
    }
}

void GameManager::CompleteLevel(bool hasWon)
{
    if (hasWon)
        SaveManager::GoToNextLevel();

    Destination destination = Destination::NONE;
    if (const Contract* contract = SelectedContract())
        if (contract->Airport)
            destination = contract->Airport->airport;
    if (m_gameData) {
        const int index = m_gameData->GetDestinationIndex(destination);
        if (index >= 0)
            SaveManager::SetLastDestinationVisited(index);
        else
            Log::Warning(std::string(kLog) + "the completed contract's destination " + EnumName(destination) +
                         " is not in the destination list");
    }
    // Raised after the last destination is saved and before the unlock count can change, so a
    // listener that reads the save finds the new city but the old count.
    OnDestinationChosen.Raise(destination);

    if (m_gameData) {
        const std::vector<DestinationData>& destinations = m_gameData->destinationsList;
        const int unlocked = SaveManager::GetDestinationIndex();
        if (unlocked >= 0 && unlocked < static_cast<int>(destinations.size())) {
            // The entry at index `unlocked` is the next to unlock. With daysToUnlock 2, two
            // completed days take the counter from 0 to 2; the third finds 2 < 2 false, resets the
            // counter and unlocks. Once the count equals the list's size nothing is left to unlock
            // and the block is passed over.
            if (SaveManager::GetDaysDoneForNextDestinationUnlock() <
                destinations[static_cast<std::size_t>(unlocked)].daysToUnlock) {
                SaveManager::SetForceDestination(false);
                SaveManager::IncrementDaysDoneForNextDestinationUnlock();
            } else {
                SaveManager::ResetDaysDoneForNextDestinationUnlock();
                SaveManager::IncrementDestinationIndex();
                SaveManager::SetForceDestination(true);
            }
        }
    }

    Crossfade([] {
        if (StateManager* states = StateManager::Instance())
            states->ChangeState(GameState::DAY_END);
    });
}

bool GameManager::CanSkipLevel() const
{
    const StateManager* states = StateManager::Instance();
    if (!states || m_levelEndReached || !ActiveLevelManager())
        return false;
    const GameState s = states->CurrentState();
    return s == GameState::LUGGAGES_SCAN || s == GameState::PASSENGERS || s == GameState::LUGGAGES_CHECK;
}

void GameManager::SkipLevel()
{
    if (!CanSkipLevel()) {
        Log::Info(std::string(kLog) + "skip asked while no level is in play; nothing to skip");
        return;
    }
    if (m_services->IsRewardedReady()) {
        m_skipAskedForLoad = m_levelLoads;
        m_services->ShowRewarded(REWARD_SKIP, m_levelType);
    }
}

void GameManager::OnRewardReceived(const std::string& placement)
{
    if (placement != REWARD_SKIP)
        return;
    // A video asked for at load 4 and paid out at load 5 belongs to a level that is gone. Clearing
    // the request to -1 makes a second payout for the same request fail the comparison too.
    const bool sameLevel = m_skipAskedForLoad == m_levelLoads;
    m_skipAskedForLoad = -1;
    if (!sameLevel || !CanSkipLevel()) {
        Log::Info(std::string(kLog) + "the skip video paid out after its level had ended; the level is not skipped");
        return;
    }
    OnLevelEnded(false);
}

void GameManager::ShowInstructions()
{
    if (LevelManager* manager = ActiveLevelManager())
        manager->ShowInstructions();
}

void GameManager::HideInstructions()
{
    if (LevelManager* manager = ActiveLevelManager())
        manager->HideInstructions();
}

// `onMiddle` must not be empty. It runs during the fade, or before this returns when the scene has
// no fade; the callers make this their last step, so both orders work for them.
void GameManager::Crossfade(std::function<void()> onMiddle)
{
    if (UIFadeTransition* fade = UIFadeTransition::Instance()) {
        fade->PlayCrossfade(std::move(onMiddle), nullptr, -1.0f);
        return;
    }
    Log::Warning(std::string(kLog) + "no crossfade in the scene; changing screens at once");
    onMiddle();
}

// --- state handler ---------------------------------------------------------------------------

void GameManager::ShowOnlyScenery(Scenery scenery)
{
    const std::pair<Ref<GameObject>*, Scenery> roots[] = {
        {&m_homeHierarchy, Scenery::Home},
        {&m_checkLuggagesHierarchy, Scenery::CheckIn},
        {&m_scanLuggagesHierarchy, Scenery::Bag},
        {&m_scanPassengersHierarchy, Scenery::Passenger},
    };
    for (const auto& [root, kind] : roots)
        if (GameObject* object = root->get())
            object->SetActive(kind == scenery);
}

// Play states do not start the movement here; StateCheckAfterCameraMovement does that when the
// camera blend ends. Clearing m_levelEndReached on entry to play is what allows a skip and lets
// SetMoveObjects release the buttons.
void GameManager::OnGameStateChanged(GameState state)
{
    switch (state) {
    case GameState::MENU:
        ShowOnlyScenery(Scenery::Home);
        SetMoveObjects(false);
        m_currentLevelIndex = 0;
        LoadDay();
        break;
    case GameState::LUGGAGES_SCAN:
    case GameState::PASSENGERS:
    case GameState::LUGGAGES_CHECK:
        m_levelEndReached = false;
        LogLevelStart();
        break;
    case GameState::SUCCESS: LogLevelComplete(true); break;
    case GameState::FAIL: LogLevelComplete(false); break;
    case GameState::PASSENGERS_INTRO:
    case GameState::DAY_END: ShowOnlyScenery(Scenery::Passenger); break;
    case GameState::LUGGAGES_CHECK_INTRO: ShowOnlyScenery(Scenery::CheckIn); break;
    case GameState::LUGGAGES_SCAN_INTRO: ShowOnlyScenery(Scenery::Bag); [[fallthrough]];
    case GameState::INSTRUCTIONS:
    case GameState::PASSENGERSINSTRUCTIONS:
    case GameState::LUGGAGES_CHECK_INSTRUCTIONS:
        SetAreButtonsInteractable(false);
        SetMoveObjects(false);
        break;
    default: break;
    }
}

// --- analytics -------------------------------------------------------------------------------

std::string GameManager::GetLevelType(GameState state)
{
    switch (state) {
    case GameState::LUGGAGES_SCAN: return "luggages";
    case GameState::PASSENGERS: return "passengers";
    case GameState::LUGGAGES_CHECK: return "luggages_check";
    default: return "unknown";
    }
}

void GameManager::LogLevelStart()
{
    // The state, step and day are kept in members because LogLevelComplete reports them later.
    // Steps count from 1, so level index 0 is step 1.
    if (StateManager* states = StateManager::Instance())
        m_currentState = states->CurrentState();
    m_levelType = GetLevelType(m_currentState);
    m_currentStep = m_currentLevelIndex + 1;
    m_currentDay = SaveManager::GetLevel();
    m_services->LogEventProgressionStart(m_levelType, {{"step", m_currentStep}, {"day", m_currentDay}});
    m_services->LogCustomEvent(
        "level_start_" + m_levelType, true,
        {{"level_index", SaveManager::GetLevel()}, {"step", m_currentStep}, {"day", m_currentDay}});
}

// Uses the play state remembered at the start: by now the current state is SUCCESS or FAIL, for
// which GetLevelType would answer "unknown". In contrast, level_index is read from the save at
// this moment.
void GameManager::LogLevelComplete(bool success)
{
    m_services->LogEventProgressionComplete(success, {{"step", m_currentStep}, {"day", m_currentDay}});
    const std::string prefix = success ? "level_complete_" : "level_fail_";
    m_services->LogCustomEvent(
        prefix + GetLevelType(m_currentState), true,
        {{"level_index", SaveManager::GetLevel()}, {"step", m_currentStep}, {"day", m_currentDay}});
}

// --- money -----------------------------------------------------------------------------------

void GameManager::AddMoney(float value)
{
    m_money += value;
    SaveManager::SetPlayerMoney(m_money);
    OnMoneyUpdate.Raise();
}

// Refuses silently when the price exceeds the balance: 100 coins can pay 100 and leave 0, while a
// price of 101 changes nothing and raises no event. The caller gets no result to test.
void GameManager::SpendMoney(float value)
{
    if (m_money - value < 0.0f)
        return;
    m_money -= value;
    SaveManager::SetPlayerMoney(m_money);
    OnMoneyUpdate.Raise();
}

// --- pacing ----------------------------------------------------------------------------------

void GameManager::SetGeneralLight(const Color& color)
{
    if (m_backgroundGeneralMaterial)
        m_backgroundGeneralMaterial->SetColor("_Color", color);
}

void GameManager::SetScanFxScaleX(float x, float duration)
{
    GameObject* fx = scanFxParent.get();
    if (!fx)
        return;
    DOKill(fx->transform());
    DOScaleX(fx->transform(), x, duration);
}

// OnMovementOff is raised and the effect shrunk on every stop, even a repeated one, so listeners
// must cope with repeats. Only a change from moving to stopped, with a day active, the level still
// running and a manager that wants it, goes on to release the buttons.
void GameManager::SetMoveObjects(bool value)
{
    const bool previous = m_moveObjects;
    m_moveObjects = value;
    if (value) {
        SetScanFxScaleX(scanFxStartScaleX, kScanFxDuration);
        OnMovementOn.Raise();
        return;
    }
    OnMovementOff.Raise();
    SetScanFxScaleX(0.0f, kScanFxDuration);
    if (!previous || !m_activeDay || m_levelEndReached)
        return;
    LevelManager* manager = ActiveLevelManager();
    if (!manager || !manager->AutoInteractableButtons())
        return;
    // No ad is shown while the level has no object checked yet, and day 1 has none at all here.
    if (SaveManager::GetLevel() >= 2 && manager->m_numberOfObjectsChecked >= 1)
        m_services->ShowInterstitial(INTERSTITIAL_INGAME);
    SetAreButtonsInteractable(true);
}

void GameManager::SetAreButtonsInteractable(bool value)
{
    if (value == m_AreButtonsInteractable)
        return;
    m_AreButtonsInteractable = value;
    if (LevelManager* manager = ActiveLevelManager())
        manager->OnInteractableButtonsChange(value);
}

// For a distance of 6 at speed 3 the move takes 2 seconds, and the advance notice comes after 2 -
// 0.5 = 1.5 seconds. The easing slows the belt at both ends, so the configured speed is an
// average.
void GameManager::TranslateBags(Transform* bagsParent, float distance)
{
    if (!bagsParent) {
        Log::Error(std::string(kLog) + "TranslateBags without a parent to move");
        return;
    }
    const float speed = m_gameData ? m_gameData->conveyorBeltSpeed : 0.0f;
    if (speed <= 0.0f) {
        // No speed would never end the move; stop at once so the level goes on.
        Log::Error(std::string(kLog) + "the belt speed is not positive; the bags do not move");
        SetMoveObjects(false);
        return;
    }
    const float duration = distance / speed;
    DOMoveX(bagsParent, bagsParent->position().x + distance, duration)
        .SetEase(Ease::InOutQuad)
        .SetLink(this)
        .OnComplete([this] { SetMoveObjects(false); });
    Invoke("TriggerJustBeforeMovementOff", duration - kJustBeforeMovementOff);
}

void GameManager::TriggerJustBeforeMovementOff() { OnMovementJustBeforeOff.Raise(); }

void GameManager::DelayedMoveBags() { StartCoroutine(DelayedMoveBagsRoutine(), "DelayedMoveBags"); }

Routine GameManager::DelayedMoveBagsRoutine()
{
    co_await WaitForSeconds{m_gameData ? m_gameData->showTimeOnFail : 1.25f};
    SetMoveObjects(true);
}

// Sets the objects moving once the camera has arrived. Blends can also end in other states, where
// nothing may move, hence the check of the state.
void GameManager::StateCheckAfterCameraMovement()
{
    const StateManager* states = StateManager::Instance();
    if (!states)
        return;
    const GameState state = states->CurrentState();
    if (state == GameState::LUGGAGES_SCAN || state == GameState::PASSENGERS || state == GameState::LUGGAGES_CHECK)
        SetMoveObjects(true);
}

// --- queries ---------------------------------------------------------------------------------

bool GameManager::IsDestinationUnlocked(Destination dest) const
{
    // A destination outside the list, NONE included, counts as unlocked. For the rest, a count of
    // 3 means that indexes 0 to 2 are unlocked and 3 is not.
    const int index = m_gameData ? m_gameData->GetDestinationIndex(dest) : -1;
    if (index < 0)
        return true;
    return index < SaveManager::GetDestinationIndex();
}

const AirportData* GameManager::GetNextDestinationData() const
{
    if (!m_gameData)
        return nullptr;
    // The unlock count doubles as the index of the next entry: with 3 unlocked, entry 3 is next.
    // Once the count reaches the list's size there is no next one, and the answer is null.
    const int next = SaveManager::GetDestinationIndex();
    if (next < 0 || next >= static_cast<int>(m_gameData->destinationsList.size()))
        return nullptr;
    return m_gameData->destinationsList[static_cast<std::size_t>(next)].destinationFile;
}
