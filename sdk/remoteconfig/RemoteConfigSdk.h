#pragma once
// The remote-configuration service as the toolkit's A/B wrapper sees it: the dependency
// check, defaults by key, a fetch with a cache expiration (answered later, from the frame
// loop), activation of the fetched values, the last fetch's info, and typed reads of the
// active value of a key (the default while nothing has been activated; "" / 0 / false for a
// key that has neither).
//
// RemoteConfigSdk::Current(): the scene's service, else the local stand-in added on first
// use; none without a scene.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/scene/SceneSystem.h"
#include "sdk/analytics/FirebaseAnalyticsSdk.h"

namespace RemoteConfig {
using AnalyticsSdk::DependencyStatus;

#define LAST_FETCH_STATUS_LIST(X)                                                                                      \
    X(Success, 0)                                                                                                      \
    X(Failure, 1)                                                                                                      \
    X(Pending, 2)
enum class LastFetchStatus { LAST_FETCH_STATUS_LIST(ENUM_MEMBER) };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::string throttledEndTime; // UTC, ISO 8601
    std::string fetchTime;        // UTC, ISO 8601, of the last successful fetch
};

// How a fetch task ended (the service's status is read separately, through Info()).
struct FetchTask {
    bool canceled = false;
    bool faulted = false;
};

class RemoteConfigSdk : public SceneSystem {
public:
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) = 0;
    // Defaults as text by key (numbers and booleans in their text form).
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> onDone) = 0;
    // Makes the last fetched values the active ones; false when there was nothing new.
    virtual bool ActivateFetched() = 0;
    virtual ConfigInfo Info() const = 0;

    virtual std::string GetString(const std::string& key) const = 0;
    virtual double GetDouble(const std::string& key) const = 0;
    virtual std::int64_t GetLong(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key) const = 0;

    // The app instance's token (an identifier of this install), answered from the frame loop.
    virtual void GetInstanceToken(std::function<void(const std::string& token)> onAnswer) = 0;

    static RemoteConfigSdk* Current();
};
} // namespace RemoteConfig

NAMED_ENUM(RemoteConfig::LastFetchStatus, LAST_FETCH_STATUS_LIST);
#undef LAST_FETCH_STATUS_LIST
