#pragma once
// The remote values of the A/B module and their defaults: a data asset set on the toolkit's
// scene object, usually read from "Quorvel/QuorvelRemoteConfig". Keys are unique across
// the four arrays; a duplicate, a missing member or a wrong type is a ContentError.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvelGames {
struct RemoteStringValue {
    std::string id;
    std::string defaultValue;
};
struct RemoteFloatValue {
    std::string id;
    float defaultValue = 0.0f;
};
struct RemoteIntValue {
    std::string id;
    int defaultValue = 0;
};
struct RemoteBooleanValue {
    std::string id;
    bool defaultValue = false;
};

struct QuorvelRemoteConfig {
    static constexpr const char* kResourcePath = "Quorvel/QuorvelRemoteConfig";

    std::vector<RemoteStringValue> stringValues;
    std::vector<RemoteFloatValue> floatValues;
    std::vector<RemoteIntValue> intValues;
    std::vector<RemoteBooleanValue> booleanValues;

    static std::optional<QuorvelRemoteConfig> Load(std::string_view resourcePath = kResourcePath);
    static QuorvelRemoteConfig Parse(std::string_view text, const std::string& origin);
};
} // namespace QuorvelGames
