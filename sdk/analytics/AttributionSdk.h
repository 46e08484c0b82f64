#pragma once
// The attribution service (Adjust-like) as the toolkit's attribution wrapper sees it:
// start with a configuration (app token, environment, log level, optional app secret),
// attribution events by token, and ad-revenue reports (a source and the impression JSON).
//
// The app token and the app secret are secrets: the service keeps them out of every log
// line and out of the event log. Its own log lines go to `logDelegate` when one is set.
// AttributionSdk::Current(): the scene's service, else the local stand-in added on first
// use; none without a scene.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/scene/SceneSystem.h"

namespace AnalyticsSdk {
#define ATTRIBUTION_ENVIRONMENT_LIST(X)                                                                                \
    X(Sandbox, 0, "sandbox")                                                                                           \
    X(Production, 1, "production")
enum class AttributionEnvironment { ATTRIBUTION_ENVIRONMENT_LIST(ENUM_MEMBER) };
#define ATTRIBUTION_LOG_LEVEL_LIST(X)                                                                                  \
    X(Verbose, 0, "verbose")                                                                                           \
    X(Debug, 1, "debug")                                                                                               \
    X(Info, 2, "info")                                                                                                 \
    X(Warn, 3, "warn")                                                                                                 \
    X(Error, 4, "error")                                                                                               \
    X(Assert, 5, "assert")                                                                                             \
    X(Suppress, 6, "suppress")
enum class AttributionLogLevel { ATTRIBUTION_LOG_LEVEL_LIST(ENUM_MEMBER) };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    // Secret id, then four info values.
    std::optional<std::array<std::int64_t, 5>> appSecret;
    std::function<void(const std::string& line)> logDelegate;
};

class AttributionSdk : public SceneSystem {
public:
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
    virtual void TrackAdRevenue(const std::string& source, const std::string& payload) = 0;

    static AttributionSdk* Current();
};
} // namespace AnalyticsSdk

NAMED_ENUM(AnalyticsSdk::AttributionEnvironment, ATTRIBUTION_ENVIRONMENT_LIST);
#undef ATTRIBUTION_ENVIRONMENT_LIST
NAMED_ENUM(AnalyticsSdk::AttributionLogLevel, ATTRIBUTION_LOG_LEVEL_LIST);
#undef ATTRIBUTION_LOG_LEVEL_LIST
