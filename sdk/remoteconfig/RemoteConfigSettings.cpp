/*
 * Turns the optional settings file into a RemoteConfigSettings, starting from the built-in
 * defaults and overriding the members present. Parse is strict and reports the first problem by
 * throwing, while LoadFrom catches that content error, logs it and returns plain defaults. A file
 * with one bad member therefore contributes nothing, not even its valid members.
 */
#include "sdk/remoteconfig/RemoteConfigSettings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/JsonAsset.h"

namespace RemoteConfig {
RemoteConfigSettings RemoteConfigSettings::Parse(std::string_view text, const std::string& origin)
{
    const nlohmann::json json = Resources::ParseJson(text, origin);
    const Resources::JsonReader root(json, origin);
    if (!json.is_object())
        root.Fail("expected an object with values, fetchLatency, fetchOutcome and dependencies");
    // Checked before anything is read, so a misspelled member is reported instead of silently
    // leaving its default in place.
    for (const auto& [key, value] : json.items())
        if (key != "values" && key != "fetchLatency" && key != "fetchOutcome" && key != "dependencies")
            root.At(key).Fail("unknown member \"" + key + "\"");

    RemoteConfigSettings s;
    if (root.Has("values")) {
        const Resources::JsonReader values = root.At("values");
        if (!values.value().is_object())
            values.Fail("expected an object of remote keys and their values");
        for (const auto& [key, value] : values.value().items()) {
            if (value.is_string())
                s.values[key] = value.get<std::string>();
            else if (value.is_boolean())
                s.values[key] = value.get<bool>() ? "true" : "false";
            else if (value.is_number())
                s.values[key] = value.dump();
            else
                values.At(key).Fail("expected a text, a number or a boolean");
        }
    }
    s.fetchLatency = root.Float("fetchLatency", s.fetchLatency);
    if (s.fetchLatency < 0.0f)
        root.At("fetchLatency").Fail("expected 0 seconds or more");
    if (root.Has("fetchOutcome")) {
        const auto outcome = EnumFromName<FetchOutcome>(root.At("fetchOutcome").String());
        if (!outcome)
            root.At("fetchOutcome").Fail("expected one of success, failure, throttled, never");
        // The dereference relies on Fail throwing for an unknown name; the same holds for the
        // dependency status below.
        s.fetchOutcome = *outcome;
    }
    if (root.Has("dependencies")) {
        const auto status = EnumFromName<AnalyticsSdk::DependencyStatus>(root.At("dependencies").String());
        if (!status)
            root.At("dependencies")
                .Fail("expected one of Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, "
                      "UnavailableOther");
        s.dependencies = *status;
    }
    return s;
}

RemoteConfigSettings RemoteConfigSettings::LoadFrom(const std::filesystem::path& dir)
{
    const std::filesystem::path file = dir / kFileName;
    std::error_code ec;
    // An empty directory would make the path relative to the working directory, so it is ruled out
    // first. A missing file is normal and gives the defaults without a log line.
    if (dir.empty() || !std::filesystem::is_regular_file(file, ec))
        return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this check and reaches Parse as empty text.
    if (!in.is_open() || in.bad()) {
        Log::Error("[RemoteConfig] cannot read " + file.string() + ", using the default settings");
        return {};
    }
    try {
        RemoteConfigSettings settings = Parse(text.str(), file.string());
        Log::Info("[RemoteConfig] settings read from " + file.string());
        return settings;
    } catch (const ContentError& e) {
        Log::Error(std::string("[RemoteConfig] ") + e.what() + "; using the default settings");
        return {};
    }
}
} // namespace RemoteConfig
