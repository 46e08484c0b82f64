#pragma once
// The Firebase Analytics service as the toolkit's analytics wrapper sees it: the
// dependency check that precedes any use, collection on/off, the current screen, named
// events with typed parameters (int, float or text; in the order given), the predefined
// level events "level_start" and "level_end", and user properties.
//
// The dependency answer comes from the frame loop, never inside the call.
// FirebaseAnalyticsSdk::Current(): the scene's service, else the local stand-in added on
// first use; none without a scene.
#include <functional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/scene/SceneSystem.h"
#include "sdk/analytics/EventParams.h"

namespace AnalyticsSdk {
#define DEPENDENCY_STATUS_LIST(X)                                                                                      \
    X(Available, 0)                                                                                                    \
    X(UnavailableDisabled, 1)                                                                                          \
    X(UnavailableInvalid, 2)                                                                                           \
    X(UnavailableMissing, 3)                                                                                           \
    X(UnavailableOther, 4)
enum class DependencyStatus { DEPENDENCY_STATUS_LIST(ENUM_MEMBER) };

class FirebaseAnalyticsSdk : public SceneSystem {
public:
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    static FirebaseAnalyticsSdk* Current();
};
} // namespace AnalyticsSdk

NAMED_ENUM(AnalyticsSdk::DependencyStatus, DEPENDENCY_STATUS_LIST);
#undef DEPENDENCY_STATUS_LIST
