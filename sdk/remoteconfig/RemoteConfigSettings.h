#pragma once
// How the local remote-configuration service behaves. Built-in defaults, then the optional
// file "remote-config.json" in the data dir, then the driver's `remote ...` commands for the
// running launch. Every member is optional:
//
//   {"values": {"nothing": "classic", "speed": 1.5, "lives": 3, "tutorial": true},
//    "fetchLatency": 2.0, "fetchOutcome": "success", "dependencies": "Available"}
//
//   values        the "server" values; numbers and booleans are kept as their text
//   fetchLatency  seconds of real time from a fetch to its answer (0 or more)
//   fetchOutcome  success | failure (an error) | throttled | never (the answer never comes)
//   dependencies  the dependency check's answer (Available, UnavailableOther, ...)
//
// A wrong type, an unknown member or a negative latency is a ContentError naming the file
// and the member.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "sdk/analytics/FirebaseAnalyticsSdk.h"

namespace RemoteConfig {
#define FETCH_OUTCOME_LIST(X)                                                                                          \
    X(Success, 0, "success")                                                                                           \
    X(Failure, 1, "failure")                                                                                           \
    X(Throttled, 2, "throttled")                                                                                       \
    X(Never, 3, "never")
enum class FetchOutcome { FETCH_OUTCOME_LIST(ENUM_MEMBER) };

struct RemoteConfigSettings {
    static constexpr const char* kFileName = "remote-config.json";

    std::map<std::string, std::string> values;
    float fetchLatency = 0.5f;
    FetchOutcome fetchOutcome = FetchOutcome::Success;
    AnalyticsSdk::DependencyStatus dependencies = AnalyticsSdk::DependencyStatus::Available;

    static RemoteConfigSettings Parse(std::string_view text, const std::string& origin);
    // Defaults, then `dir`/remote-config.json when it exists. A bad file logs its error and
    // the defaults stay; the file is left as it is.
    static RemoteConfigSettings LoadFrom(const std::filesystem::path& dir);
};
} // namespace RemoteConfig

NAMED_ENUM(RemoteConfig::FetchOutcome, FETCH_OUTCOME_LIST);
#undef FETCH_OUTCOME_LIST
