/*
 * Turns the toolkit's JSON settings into a QuorvelAdConfig. Load finds the resource and hands its
 * text to Parse, which checks the root and the keys before it reads any setting, then fills a
 * default-built config. Two tables tie JSON names to struct members and serve both the unknown-key
 * check and the reading, so one new entry covers both. The capping time stands apart because it
 * also has a range check.
 */
#include "game/toolkit/QuorvelAdConfig.h"

#include <array>

#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

namespace QuorvelGames {
namespace {
// The JSON parser's own messages quote the text around the fault, which may be a secret;
// keep only the place.
nlohmann::json ParseQuietly(std::string_view text, const std::string& origin)
{
    try {
        return Resources::ParseJson(text, origin);
    } catch (const ContentError& e) {
        // A positive line means the error carries a place, so a new error with a fixed text
        // replaces it. Errors without a place pass on unchanged.
        if (e.line() > 0)
            throw ContentError::AtPosition(origin, e.line(), e.column(), "invalid JSON");
        throw;
    }
}

// Ties a JSON name to a pointer to member, so one loop can fill many fields: with the "verbose"
// entry, config.*m.field is config.verbose.
template <typename Field>
struct Member {
    const char* name;
    Field QuorvelAdConfig::*field;
};

const std::array kBools{
    Member<bool>{"verbose", &QuorvelAdConfig::verbose},
    Member<bool>{"sandboxMode", &QuorvelAdConfig::sandboxMode},
    Member<bool>{"consentCheckedByDefault", &QuorvelAdConfig::consentCheckedByDefault},
    Member<bool>{"showEngineAnalyticsDataPrivacyLink", &QuorvelAdConfig::showEngineAnalyticsDataPrivacyLink},
};
const std::array kStrings{
    Member<std::string>{"adjustToken", &QuorvelAdConfig::adjustToken},
    Member<std::string>{"adjustSecret", &QuorvelAdConfig::adjustSecret},
    Member<std::string>{"applicationLogo", &QuorvelAdConfig::applicationLogo},
    Member<std::string>{"bannerAdUnitAndroid", &QuorvelAdConfig::bannerAdUnitAndroid},
    Member<std::string>{"interstitialAdUnitAndroid", &QuorvelAdConfig::interstitialAdUnitAndroid},
    Member<std::string>{"rewardedAdUnitAndroid", &QuorvelAdConfig::rewardedAdUnitAndroid},
    Member<std::string>{"bannerAdUnitIos", &QuorvelAdConfig::bannerAdUnitIos},
    Member<std::string>{"interstitialAdUnitIos", &QuorvelAdConfig::interstitialAdUnitIos},
    Member<std::string>{"rewardedAdUnitIos", &QuorvelAdConfig::rewardedAdUnitIos},
    Member<std::string>{"googleAdmobAppIdAndroid", &QuorvelAdConfig::googleAdmobAppIdAndroid},
    Member<std::string>{"googleAdmobAppIdIos", &QuorvelAdConfig::googleAdmobAppIdIos},
};
constexpr const char* kCappingTime = "interstitialCappingTime";

bool IsKnown(const std::string& key)
{
    if (key == kCappingTime)
        return true;
    for (const auto& m : kBools)
        if (key == m.name)
            return true;
    for (const auto& m : kStrings)
        if (key == m.name)
            return true;
    return false;
}
} // namespace

QuorvelAdConfig QuorvelAdConfig::Parse(std::string_view text, const std::string& origin)
{
    const nlohmann::json json = ParseQuietly(text, origin);
    const Resources::JsonReader root(json, origin);
    if (!json.is_object())
        root.Fail("expected an object with the toolkit's settings");
    // The reads below look up only the names they know, so without this check a misspelt "verbos"
    // would silently leave verbose at its default.
    for (const auto& [key, value] : json.items())
        if (!IsKnown(key))
            root.At(key).Fail("unknown member \"" + key + "\" (misspelt setting?)");

    QuorvelAdConfig config;
    // The field's current value is the fallback, so defaults are written only in the header: an
    // absent "sandboxMode" stays false.
    for (const auto& m : kBools)
        config.*m.field = root.Bool(m.name, config.*m.field);
    for (const auto& m : kStrings)
        config.*m.field = root.String(m.name, config.*m.field);
    config.interstitialCappingTime = root.Float(kCappingTime, config.interstitialCappingTime);
    // Zero is accepted; -1 is refused with the member named.
    if (config.interstitialCappingTime < 0.0f)
        root.At(kCappingTime).Fail("expected a capping time of 0 seconds or more");
    return config;
}

std::optional<QuorvelAdConfig> QuorvelAdConfig::Load(std::string_view resourcePath)
{
    const auto file = Resources::Locate(resourcePath, {".json", ".txt"});
    if (!file)
        return std::nullopt;
    return Parse(Resources::ReadLocatedFile(*file), file->string());
}
} // namespace QuorvelGames
