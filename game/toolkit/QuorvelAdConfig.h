#pragma once
// The toolkit's configuration asset, read from the resource "Quorvel/QuorvelAdConfig"
// (content/resources/Quorvel/QuorvelAdConfig.json). Every member is optional and keeps the
// default below when absent; a member of the wrong type, an unknown member or a negative
// capping time is a ContentError naming the file and the member.
//
// adjustToken and adjustSecret are secrets: nothing in the toolkit writes them to the log
// (the toolkit registers them with QuorvelDebug's redaction when it loads the asset), and
// errors about this file never quote its text.
#include <optional>
#include <string>
#include <string_view>

namespace QuorvelGames {
struct QuorvelAdConfig {
    static constexpr const char* kResourcePath = "Quorvel/QuorvelAdConfig";

    bool verbose = true;
    bool sandboxMode = false;
    std::string adjustToken;
    // Five integers separated by commas; parentheses and blanks are ignored.
    std::string adjustSecret;
    // Resource path of the logo picture shown on the consent popup, or empty.
    std::string applicationLogo;
    bool consentCheckedByDefault = true;
    bool showEngineAnalyticsDataPrivacyLink = false;
    float interstitialCappingTime = 30.0f;
    std::string bannerAdUnitAndroid;
    std::string interstitialAdUnitAndroid;
    std::string rewardedAdUnitAndroid;
    std::string bannerAdUnitIos;
    std::string interstitialAdUnitIos;
    std::string rewardedAdUnitIos;
    std::string googleAdmobAppIdAndroid;
    std::string googleAdmobAppIdIos;

    // None when the resource does not exist; ContentError when it is malformed.
    static std::optional<QuorvelAdConfig> Load(std::string_view resourcePath = kResourcePath);
    // From JSON text; `origin` names the file in errors.
    static QuorvelAdConfig Parse(std::string_view text, const std::string& origin);
};
} // namespace QuorvelGames
