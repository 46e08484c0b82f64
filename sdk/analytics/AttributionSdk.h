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
enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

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

template <>
struct EnumTable<AnalyticsSdk::AttributionEnvironment> {
    using E = AnalyticsSdk::AttributionEnvironment;
    static constexpr std::pair<E, const char*> entries[] = {{E::Sandbox, "sandbox"}, {E::Production, "production"}};
};
template <>
struct EnumTable<AnalyticsSdk::AttributionLogLevel> {
    using E = AnalyticsSdk::AttributionLogLevel;
    static constexpr std::pair<E, const char*> entries[] = {{E::Verbose, "verbose"}, {E::Debug, "debug"},
                                                            {E::Info, "info"},       {E::Warn, "warn"},
                                                            {E::Error, "error"},     {E::Assert, "assert"},
                                                            {E::Suppress, "suppress"}};
};
