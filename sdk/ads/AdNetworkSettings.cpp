/*
 * Reads the simulated ad network's settings from JSON. LoadFrom locates and reads the file and
 * hands its text to Parse, which lays the members it finds over the built-in defaults. A bad value
 * raises a ContentError, which LoadFrom logs before falling back to the defaults. A missing file
 * gives the defaults without a log line.
 */
#include "sdk/ads/AdNetworkSettings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/JsonAsset.h"

namespace Ads {
namespace {
using Resources::JsonReader;

// Zero is accepted; only a value below it fails, and the error is raised on the member itself so
// that it can be named.
float NonNegative(const JsonReader& root, const char* key, float fallback)
{
    const float value = root.Float(key, fallback);
    if (value < 0.0f)
        root.At(key).Fail("expected 0 seconds or more");
    return value;
}

// Overwrites only the formats named in the object: {"banner": false} under "fill" gives false,
// true, true. A missing or null member leaves the defaults whole.
template <typename T, typename Read>
void PerFormat(const JsonReader& root, const char* key, std::array<T, 3>& out, Read read)
{
    if (!root.Has(key) || root.At(key).value().is_null())
        return;
    const JsonReader formats = root.At(key);
    if (!formats.value().is_object())
        formats.Fail("expected an object with banner, interstitial and rewarded");
    for (const auto& [name, value] : formats.value().items()) {
        const auto format = EnumFromName<AdFormat>(name);
        // Fail throws, so the dereference of `format` below is reached only when the name was
        // recognised.
        if (!format)
            formats.At(name).Fail("expected one of banner, interstitial, rewarded");
        out[static_cast<std::size_t>(*format)] = read(formats.At(name));
    }
}

// Parse rejects a key that is not in this list, so a new setting must be added here as well as
// read there.
constexpr std::string_view kMembers[] = {"fill",
                                         "loadLatency",
                                         "initLatency",
                                         "interstitialSeconds",
                                         "rewardedSeconds",
                                         "autoCloseSeconds",
                                         "rewardedOutcome",
                                         "lateRewardDelay",
                                         "expirySeconds",
                                         "gdprApplies",
                                         "country",
                                         "currency",
                                         "networkName",
                                         "revenue",
                                         "rewardLabel",
                                         "rewardAmount"};
} // namespace

AdNetworkSettings AdNetworkSettings::Parse(std::string_view text, const std::string& origin)
{
    const nlohmann::json json = Resources::ParseJson(text, origin);
    const JsonReader root(json, origin);
    if (!json.is_object())
        root.Fail("expected an object with the ad network's settings");
    // Runs before any value is read, so a misspelt member is reported instead of silently leaving
    // its default in force.
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (std::string_view m : kMembers)
            known = known || key == m;
        if (!known)
            root.At(key).Fail("unknown member \"" + key + "\"");
    }

    AdNetworkSettings s;
    PerFormat(root, "fill", s.fill, [](const JsonReader& r) { return r.Bool(); });
    PerFormat(root, "revenue", s.revenue, [](const JsonReader& r) {
        const float v = r.Float();
        if (v < 0.0f)
            r.Fail("expected a revenue of 0 or more");
        return static_cast<double>(v);
    });
    // The default already in `s` is passed as the fallback, so an absent member changes nothing.
    s.loadLatency = NonNegative(root, "loadLatency", s.loadLatency);
    s.initLatency = NonNegative(root, "initLatency", s.initLatency);
    s.interstitialSeconds = NonNegative(root, "interstitialSeconds", s.interstitialSeconds);
    s.rewardedSeconds = NonNegative(root, "rewardedSeconds", s.rewardedSeconds);
    // Read without NonNegative, because a negative value has a meaning here: the ad does not close
    // by itself.
    s.autoCloseSeconds = root.Float("autoCloseSeconds", s.autoCloseSeconds);
    s.lateRewardDelay = NonNegative(root, "lateRewardDelay", s.lateRewardDelay);
    s.expirySeconds = NonNegative(root, "expirySeconds", s.expirySeconds);
    if (root.Has("rewardedOutcome")) {
        const std::string name = root.At("rewardedOutcome").String();
        const auto outcome = EnumFromName<RewardedOutcome>(name);
        if (!outcome)
            root.At("rewardedOutcome").Fail("expected one of reward, noreward, lateReward, fail");
        s.rewardedOutcome = *outcome;
    }
    // An absent member keeps the default of false, null clears it to "cannot tell", and a boolean
    // is taken as given.
    if (root.Has("gdprApplies")) {
        const JsonReader gdpr = root.At("gdprApplies");
        if (gdpr.value().is_null())
            s.gdprApplies.reset();
        else
            s.gdprApplies = gdpr.Bool();
    }
    s.country = root.String("country", s.country);
    s.currency = root.String("currency", s.currency);
    s.networkName = root.String("networkName", s.networkName);
    s.rewardLabel = root.String("rewardLabel", s.rewardLabel);
    s.rewardAmount = root.Float("rewardAmount", s.rewardAmount);
    return s;
}

AdNetworkSettings AdNetworkSettings::LoadFrom(const std::filesystem::path& dir)
{
    const std::filesystem::path file = dir / kFileName;
    std::error_code ec;
    // With an empty dir, `file` is the bare file name and would be looked up in the working
    // directory, so this returns before the file system is asked.
    if (dir.empty())
        return {};
    // Given `ec`, status reports trouble through its result and does not throw on a file system
    // error. It follows symbolic links, so a link to a regular file is accepted.
    const std::filesystem::file_type type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
        return {};
    if (type != std::filesystem::file_type::regular) {
        // A FIFO would block the read for ever; a folder is no settings file.
        Log::Error("[AdNetwork] " + file.string() + " is " +
                   (type == std::filesystem::file_type::directory ? "a folder"
                    : type == std::filesystem::file_type::fifo    ? "a FIFO"
                                                                  : "not a regular file") +
                   ", not a settings file; using the default settings");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this check and goes on to Parse as empty text.
    if (!in.is_open() || in.bad()) {
        Log::Error("[AdNetwork] cannot read " + file.string() + ", using the default settings");
        return {};
    }
    try {
        // Parse fills its own local object, so an error halfway through discards the members
        // already read and the caller gets pure defaults, not a mixture.
        AdNetworkSettings settings = Parse(text.str(), file.string());
        Log::Info("[AdNetwork] settings read from " + file.string());
        return settings;
    } catch (const ContentError& e) {
        Log::Error(std::string("[AdNetwork] ") + e.what() + "; using the default settings");
        return {};
    }
}
} // namespace Ads
