#pragma once
// The A/B wrapper over the remote-configuration service (RemoteConfig::RemoteConfigSdk).
//
// Start-up (Init): the dependency check; unavailable -> the error "Could not resolve all
// Firebase dependencies: " + status, ready at once, no defaults and no fetch. Available ->
// defaults set, a fetch (3 h cache expiration), and ready when the fetch has been handled or
// m_timeOut ms of real time have passed, whichever comes first. On the time-out:
// "Firebase fetch timeout", m_bTimedOut, user properties from the values of the moment. A
// fetch that succeeds later still activates its values and sets the user properties again.
//
// The time-out is a routine on the toolkit's component (real time, so the game's time
// scale does not hold it); without a toolkit in the scene the start-up waits for the fetch.
//
// User properties: every key of the defaults, by the type of its default: text, bool as 1 or
// 0, int, float; the analytics module sends them as text.
#include "game/toolkit/abtesting/ABTestingWrapper.h"

namespace RemoteConfig {
struct FetchTask;
}

namespace QuorvelGames::Wrappers::ABTesting {
class FirebaseABWrapper : public ABTestingWrapper {
public:
    static constexpr int kDefaultTimeOutMs = 20000;
    static constexpr double kCacheExpirationSeconds = 3.0 * 3600.0;

    explicit FirebaseABWrapper(int timeOutMs = kDefaultTimeOutMs) : m_timeOut(timeOutMs) {}

    void Init() override;
    bool IsFetchedFromRemote() const override { return m_fetchedFromRemote; }
    void UpdateRemoteParams() override;
    std::string GetStringParam(const std::string& id) const override;
    float GetFloatParam(const std::string& id) const override;
    int GetIntParam(const std::string& id) const override;
    bool GetBoolParam(const std::string& id) const override;
    // Writes an information line once the instance token has arrived; never the token.
    void LogInstanceId();

    bool TimedOut() const { return m_bTimedOut; }
    int TimeOutMs() const { return m_timeOut; }

private:
    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete(const RemoteConfig::FetchTask& task);
    void UpdateUserProperties();
    void FinishStartup();
    void OnStartupTimeOut();
    friend struct StartupWait;

    bool m_fetchedFromRemote = false;
    int m_timeOut = kDefaultTimeOutMs;
    bool m_bTimedOut = false;
    // The start-up wait is on: the first of fetch and time-out ends it.
    bool m_waitingStartup = false;
    bool m_startupFetchDone = false;
};
} // namespace QuorvelGames::Wrappers::ABTesting
