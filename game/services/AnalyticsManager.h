#pragma once
// The game's single entry point for analytics: every call fans out to the back-ends listed
// on the scene object (m_wrappersList), in list order, synchronously. The manager also
// tracks level progression from the game's state changes and keeps the try and game
// counters in the save store.
//
//   creation     registers, subscribes to OnGameStateChanged, builds the back-ends from
//                m_wrappersList (set these fields before the scene's build closes) and
//                calls their Init in order
//   progression  entering LUGGAGES_SCAN, PASSENGERS or LUGGAGES_CHECK counts a try and a
//                game, logs a start (when auto-tracking) and starts the clock; SUCCESS logs
//                a completion and resets the tries; FAIL logs a failure, tries stay
//   durations    game time since the level started, taken to the millisecond and rounded
//                to whole seconds, halves to even (2.5 -> 2, 3.5 -> 4)
//   resume       coming back from the background runs every back-end's Resume
//
// `params` arguments may be none; back-ends add their keys to the caller's dictionary (see
// AbstractAnalyticsWrapper). The overloads taking a dictionary by value are for callers
// that do not need it back.
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameState.h"
#include "game/core/SingletonMB.h"
#include "game/services/analytics/AbstractAnalyticsWrapper.h"
#include "game/services/analytics/AnalyticsParams.h"
#include "game/services/analytics/AnalyticsWrapperId.h"
#include "game/services/analytics/CurrencyType.h"
#include "game/services/analytics/PlayerResource.h"

class AnalyticsManager : public SingletonMB<AnalyticsManager> {
public:
    AnalyticsManager();
    ~AnalyticsManager() override;

    // --- set on the scene object ------------------------------------------------------------
    bool m_autotrackProgressionEvents = true;
    bool m_verbose = false;
    std::vector<Quorvel::Internal::Analytics::AnalyticsWrapperId> m_wrappersList;

    // --- engine hooks -----------------------------------------------------------------------
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- custom events ----------------------------------------------------------------------
    void LogCustomEvent(const std::string& eventName, bool inGame, AnalyticsParams* params);
    void LogCustomEvent(const std::string& eventName, bool inGame, AnalyticsParams params);
    void LogCustomEvent(const std::string& eventName, bool inGame) { LogCustomEvent(eventName, inGame, nullptr); }
    // Every back-end's LogCustomEvent(eventName, day number, param).
    void LogCustomEvent(const std::string& eventName, const std::string& param);
    // Keeps a text literal from choosing the bool overload.
    void LogCustomEvent(const std::string& eventName, const char* param)
    {
        LogCustomEvent(eventName, std::string(param));
    }

    // --- ads (status -1 asked, 0 started, 1 complete) -------------------------------------
    void LogEventRewardedVideo(const std::string& placement, const std::string& detail, int status);
    void LogEventInterstitial(const std::string& placement, int status);

    // --- economy ----------------------------------------------------------------------------
    void LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory, int cost,
                        const std::string& currencyName, Quorvel::CurrencyType currencyType);
    void LogResource(const std::string& origin, const std::vector<Quorvel::PlayerResource>& resources);

    // --- progression ------------------------------------------------------------------------
    void LogEventProgressionStart(const std::string& levelType, AnalyticsParams* params);
    void LogEventProgressionStart(const std::string& levelType, AnalyticsParams params);
    void LogEventProgressionComplete(bool success, AnalyticsParams* params);
    void LogEventProgressionComplete(bool success, AnalyticsParams params);

    void TrackABGroup(const std::string& group);

    // --- save-store counters ----------------------------------------------------------------
    int GetLevel() const; // the day number
    int GetTries() const; // tries of the level in progress
    int GetLastScore() const;
    int GetGameCount() const;

    // "[Analytics Manager] " + message, when m_verbose.
    void LogMessage(const std::string& message) const;

    // Game time (seconds) when the level in progress started.
    float GameStartTime() const { return m_gameStartTime; }
    // The built back-ends, in list order.
    const std::vector<std::unique_ptr<Quorvel::Internal::Analytics::AbstractAnalyticsWrapper>>& Wrappers() const
    {
        return m_wrappers;
    }

    // Whole seconds, halves to even.
    static float RoundDuration(float seconds);
    // The back-end of an id; none for an id without one.
    static std::unique_ptr<Quorvel::Internal::Analytics::AbstractAnalyticsWrapper>
    BuildWrapper(Quorvel::Internal::Analytics::AnalyticsWrapperId id);

private:
    void OnGameStateChanged(GameState state);
    // Game time since the level started, rounded.
    float CurrentDuration() const;

    std::vector<std::unique_ptr<Quorvel::Internal::Analytics::AbstractAnalyticsWrapper>> m_wrappers;
    bool m_gamePaused = false;
    float m_gameStartTime = 0.0f;
    double m_gameStartPreciseTime = 0.0;
    bool m_subscribed = false;
};
