#pragma once
// The game-analytics service (GameAnalytics-like) as the game's back-end sees it:
// progression events (start, complete, fail with a progression name and an optional
// score), design events (a ":"-separated id and an optional value), resource events (flow
// source or sink), custom dimension 02, and its initialisation.
//
// GameAnalyticsSdk::Current(): the scene's service, else the local stand-in added on first
// use; none without a scene.
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/scene/SceneSystem.h"

namespace AnalyticsSdk {
#define PROGRESSION_STATUS_LIST(X)                                                                                     \
    X(Start, 0)                                                                                                        \
    X(Complete, 1)                                                                                                     \
    X(Fail, 2)
enum class ProgressionStatus { PROGRESSION_STATUS_LIST(ENUM_MEMBER) };
#define RESOURCE_FLOW_TYPE_LIST(X)                                                                                     \
    X(Source, 0)                                                                                                       \
    X(Sink, 1)
enum class ResourceFlowType { RESOURCE_FLOW_TYPE_LIST(ENUM_MEMBER) };

class GameAnalyticsSdk : public SceneSystem {
public:
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     std::optional<int> score = std::nullopt) = 0;
    virtual void NewDesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt) = 0;
    virtual void NewResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void SetCustomDimension02(const std::string& dimension) = 0;

    static GameAnalyticsSdk* Current();
};
} // namespace AnalyticsSdk

NAMED_ENUM(AnalyticsSdk::ProgressionStatus, PROGRESSION_STATUS_LIST);
#undef PROGRESSION_STATUS_LIST
NAMED_ENUM(AnalyticsSdk::ResourceFlowType, RESOURCE_FLOW_TYPE_LIST);
#undef RESOURCE_FLOW_TYPE_LIST
