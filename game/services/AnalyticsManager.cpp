/*
 * Forwards analytics calls to back-ends built in Awake and turns game-state changes into level
 * start and completion events. The forwarding methods read level, tries, score and duration at the
 * moment of the call, so the counters must be updated before a start is logged and reset only
 * after a completion is. Until Awake has filled m_wrappers, the loops run over an empty list and
 * the calls have no effect. OnGameStateChanged stores the start time from which CurrentDuration
 * later measures.
 */
#include "game/services/AnalyticsManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/services/analytics/EngineAnalyticsWrapper.h"
#include "game/services/analytics/FacebookAnalyticsWrapper.h"
#include "game/services/analytics/GameAnalyticsWrapper.h"
#include "game/services/analytics/MetaSDKWrapper.h"
#include "game/services/analytics/PeltoWrapper.h"
#include "game/services/analytics/RoundHalfToEven.h"

using namespace Quorvel::Internal::Analytics;

AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

std::unique_ptr<AbstractAnalyticsWrapper> AnalyticsManager::BuildWrapper(AnalyticsWrapperId id)
{
    // There is no default label, so a compiler can warn when a new id has no case. A value without
    // a case falls through to null, which Awake skips.
    switch (id) {
    case AnalyticsWrapperId::FACEBOOK_ANALYTICS: return std::make_unique<FacebookAnalyticsWrapper>();
    case AnalyticsWrapperId::GAME_ANALYTICS: return std::make_unique<GameAnalyticsWrapper>();
    case AnalyticsWrapperId::ENGINE_ANALYTICS: return std::make_unique<EngineAnalyticsWrapper>();
    case AnalyticsWrapperId::PELTO: return std::make_unique<PeltoWrapper>();
    case AnalyticsWrapperId::METASDK: return std::make_unique<MetaSDKWrapper>();
    }
    return nullptr;
}

float AnalyticsManager::RoundDuration(float seconds) { return static_cast<float>(RoundHalfToEven(seconds)); }

void AnalyticsManager::Awake()
{
    SingletonMB<AnalyticsManager>::Awake();
    // A duplicate must stop before subscribing, or every level start would be counted and logged
    // twice. Its m_subscribed stays false, so its OnDestroy leaves the state manager alone.
    if (IsDuplicate())
        return;
    if (StateManager* states = StateManager::Instance()) {
        states->OnGameStateChanged.Subscribe(this, &AnalyticsManager::OnGameStateChanged);
        m_subscribed = true;
    }
    LogMessage("Starting Initialization");
    // Emptied first, so running Awake again would not leave two sets of back-ends.
    m_wrappers.clear();
    for (AnalyticsWrapperId id : m_wrappersList)
        if (auto wrapper = BuildWrapper(id))
            m_wrappers.push_back(std::move(wrapper));
    // Init runs in a second pass, so each back-end receives a manager whose Wrappers() list is
    // already complete.
    for (auto& wrapper : m_wrappers)
        wrapper->Init(this);
}

void AnalyticsManager::OnDestroy()
{
    if (m_subscribed)
        if (StateManager* states = StateManager::Instance())
            states->OnGameStateChanged.Unsubscribe(this, &AnalyticsManager::OnGameStateChanged);
    m_subscribed = false;
}

void AnalyticsManager::OnApplicationPause(bool paused)
{
    // Only a change from paused to running resumes the back-ends. A callback with false before any
    // pause does nothing, because m_gamePaused starts as false.
    if (!paused && m_gamePaused)
        for (auto& wrapper : m_wrappers)
            wrapper->Resume();
    m_gamePaused = paused;
}

void AnalyticsManager::OnGameStateChanged(GameState state)
{
    switch (state) {
    case GameState::LUGGAGES_SCAN:
    case GameState::PASSENGERS:
    case GameState::LUGGAGES_CHECK:
        // Counted before the start is logged, so the number of tries sent with the event includes
        // this attempt.
        SaveManager::AddLevelTry();
        SaveManager::CountNewGame();
        if (m_autotrackProgressionEvents)
            LogEventProgressionStart("default", nullptr);
        m_gameStartTime = Time::time();
        // Durations use this double. A float loses milliseconds as the clock grows: at 36000 s its
        // neighbouring values are about 0.004 s apart.
        m_gameStartPreciseTime = Time::preciseTime();
        break;
    case GameState::SUCCESS:
        // Must come before the reset below, because the completion event reads the number of tries
        // from the save store.
        if (m_autotrackProgressionEvents)
            LogEventProgressionComplete(true, nullptr);
        SaveManager::ResetLevelTries();
        break;
    case GameState::FAIL:
        if (m_autotrackProgressionEvents)
            LogEventProgressionComplete(false, nullptr);
        break;
    default: break;
    }
}

// --- fan-out ------------------------------------------------------------------------------

void AnalyticsManager::LogCustomEvent(const std::string& eventName, bool inGame, AnalyticsParams* params)
{
    // Every back-end gets the same dictionary, so keys added by one are seen by those after it and
    // by the caller.
    for (auto& wrapper : m_wrappers)
        wrapper->LogCustomEvent(eventName, inGame, params);
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName, bool inGame, AnalyticsParams params)
{
    // Passing the address selects the pointer overload; passing params itself would call this
    // method again without end. Keys added by back-ends go into the local copy and vanish with it.
    LogCustomEvent(eventName, inGame, &params);
}

// Unlike the overloads with a dictionary, this one sends the level number along with a single text
// value.
void AnalyticsManager::LogCustomEvent(const std::string& eventName, const std::string& param)
{
    const int level = GetLevel();
    for (auto& wrapper : m_wrappers)
        wrapper->LogCustomEvent(eventName, level, param);
}

void AnalyticsManager::LogEventRewardedVideo(const std::string& placement, const std::string& detail, int status)
{
    // Read once before the loop, so all back-ends report the same level even if one of them
    // changes the save store.
    const int level = GetLevel();
    for (auto& wrapper : m_wrappers)
        wrapper->LogEventRewardedVideo(placement, detail, status, level);
}

void AnalyticsManager::LogEventInterstitial(const std::string& placement, int status)
{
    const int level = GetLevel();
    for (auto& wrapper : m_wrappers)
        wrapper->LogEventInterstitial(placement, status, level);
}

void AnalyticsManager::LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory,
                                      int cost, const std::string& currencyName, Quorvel::CurrencyType currencyType)
{
    for (auto& wrapper : m_wrappers)
        wrapper->LogTransaction(itemId, itemName, itemCategory, cost, currencyName, currencyType);
}

void AnalyticsManager::LogResource(const std::string& origin, const std::vector<Quorvel::PlayerResource>& resources)
{
    for (auto& wrapper : m_wrappers)
        wrapper->LogResource(origin, resources);
}

void AnalyticsManager::LogEventProgressionStart(const std::string& levelType, AnalyticsParams* params)
{
    // Read when called, so a caller other than OnGameStateChanged reports whatever the store holds
    // then; this method counts no try itself.
    const int level = GetLevel();
    const int tries = GetTries();
    LogMessage("Tracking level start : " + std::to_string(level) + " Try : " + std::to_string(tries));
    for (auto& wrapper : m_wrappers)
        wrapper->LogProgressionStart(level, levelType, tries, params);
}

void AnalyticsManager::LogEventProgressionStart(const std::string& levelType, AnalyticsParams params)
{
    LogEventProgressionStart(levelType, &params);
}

void AnalyticsManager::LogEventProgressionComplete(bool success, AnalyticsParams* params)
{
    // All values are taken before the loop, so each back-end receives the same result however long
    // an earlier one takes.
    const int level = GetLevel();
    const int tries = GetTries();
    const float duration = CurrentDuration();
    const int score = GetLastScore();
    LogMessage(std::string("Tracking progression ") + (success ? "complete" : "failed") + " : " +
               std::to_string(level));
    LogMessage("Time : " + FormatNumber(duration));
    LogMessage("Score : " + std::to_string(score));
    for (auto& wrapper : m_wrappers)
        wrapper->LogProgressionComplete(level, success, tries, duration, score, params);
}

void AnalyticsManager::LogEventProgressionComplete(bool success, AnalyticsParams params)
{
    LogEventProgressionComplete(success, &params);
}

void AnalyticsManager::TrackABGroup(const std::string& group)
{
    for (auto& wrapper : m_wrappers)
        wrapper->LogABGroup(group);
}

// --- counters -----------------------------------------------------------------------------

int AnalyticsManager::GetLevel() const { return SaveManager::GetLevel(); }
int AnalyticsManager::GetTries() const { return SaveManager::GetLevelTries(); }
int AnalyticsManager::GetLastScore() const { return SaveManager::GetLastScore(); }
int AnalyticsManager::GetGameCount() const { return SaveManager::GetGameCount(); }

void AnalyticsManager::LogMessage(const std::string& message) const
{
    // Silences only this log text; the events still reach the back-ends when m_verbose is false.
    if (m_verbose)
        Log::Info("[Analytics Manager] " + message);
}

// Measures from the last level start seen by OnGameStateChanged, or from clock zero if there was
// none. An elapsed 2.5000001 s becomes 2500 ms, then exactly 2.5, and rounds to 2; without the
// millisecond step it would lie above the half and round to 3.
float AnalyticsManager::CurrentDuration() const
{
    // The clock sums float frame steps, so 150 frames of 1/60 s read 2.5000001 s; the
    // elapsed time is taken to the millisecond first, so that a level of two and a half
    // seconds is the half it is and rounds to even.
    const double elapsed = std::round((Time::preciseTime() - m_gameStartPreciseTime) * 1000.0) / 1000.0;
    return static_cast<float>(RoundHalfToEven(elapsed));
}
