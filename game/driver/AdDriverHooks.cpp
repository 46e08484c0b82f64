// Driver control of the simulated ad network (`ad ...`) and the "adsReady" state field.
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/driver/DriverHooks.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"
#include "sdk/ads/SimulatedAdNetwork.h"

namespace DriverHooks {
namespace {
using Ads::AdFormat;
using Ads::SimulatedAdNetwork;
using nlohmann::json;

// Gives commands a reference they can use without a null check: with no SDK, or with one of
// another type, it throws a DriverError that says which case applies.
SimulatedAdNetwork& Network()
{
    Ads::AdMediation* sdk = Ads::AdMediation::Current();
    if (!sdk)
        throw DriverError("no game is running");
    auto* network = dynamic_cast<SimulatedAdNetwork*>(sdk);
    if (!network)
        throw DriverError("the ad SDK of this game is not the simulated network");
    return *network;
}

// Null when the toolkit or its advertising helper does not exist. The adsReady field relies on
// this to report false rather than fail.
QuorvelGames::AdvertisingHelper* Advertising()
{
    QuorvelGames::QuorvelToolkit* toolkit = QuorvelGames::QuorvelToolkit::Instance();
    return toolkit ? toolkit->Advertising() : nullptr;
}

AdFormat FormatArg(const Args& args, std::size_t index)
{
    const std::string& name = Arg(args, index, "ad format (banner, interstitial or rewarded)");
    // The argument is looked up among the enum's own names, the same ones that EnumName prints in
    // the replies.
    const auto format = EnumFromName<AdFormat>(name);
    if (!format)
        throw DriverError("unknown ad format '" + name + "', expected banner, interstitial or rewarded");
    return *format;
}

bool OnOffArg(const Args& args, std::size_t index)
{
    const std::string& value = Arg(args, index, "on or off");
    if (value == "on")
        return true;
    if (value == "off")
        return false;
    throw DriverError("expected on or off, got '" + value + "'");
}

// An unset value becomes JSON null, which keeps "not known" distinct from false.
json Optional(const std::optional<bool>& value) { return value ? json(*value) : json(nullptr); }

json Status(const SimulatedAdNetwork& network)
{
    const Ads::AdNetworkSettings& s = network.Settings();
    json status;
    status["sdkInitialized"] = network.IsSdkInitialized();
    status["gdprApplies"] = Optional(network.IsGdprApplicable());
    status["partnerConsent"] = Optional(network.PartnerConsent());
    json fill, loaded, requests;
    // The three objects are keyed by format name, so a reader can look up one format across fill,
    // loaded and requests.
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
        fill[EnumName(format)] = s.Fill(format);
        loaded[EnumName(format)] = network.LoadedUnits(format);
        requests[EnumName(format)] = network.Requests(format);
    }
    status["fill"] = fill;
    status["loaded"] = loaded;
    status["requests"] = requests;
    status["latency"] = s.loadLatency;
    status["rewardedOutcome"] = EnumName(s.rewardedOutcome);
    // Null means that no outcome is set for the next rewarded ad; rewardedOutcome above comes from
    // the general settings.
    status["nextRewarded"] =
        network.NextRewardedOutcome() ? json(EnumName(*network.NextRewardedOutcome())) : json(nullptr);
    if (const auto& ad = network.Showing()) {
        status["showing"] = {
            {"format", EnumName(ad->format)}, {"adUnit", ad->adUnit},
            {"since", ad->shownAt},           {"countdown", ad->countdown},
            {"canClose", ad->canClose},       {"secondsUntilClosable", network.SecondsUntilClosable()}};
    } else {
        status["showing"] = nullptr;
    }
    // The banner has its own entry because it is queried separately from the full-screen ad, so
    // both can be reported together.
    if (const auto banner = network.VisibleBanner())
        status["banner"] = {{"adUnit", banner->adUnit}, {"position", EnumName(banner->position)}};
    else
        status["banner"] = nullptr;

    // Stays null without a toolkit. With a toolkit but no advertising helper, the object holds
    // only "initialized", so readers must not expect the readiness and capping keys.
    json toolkit = nullptr;
    if (QuorvelGames::QuorvelToolkit* t = QuorvelGames::QuorvelToolkit::Instance()) {
        toolkit = {{"initialized", t->IsInitialized()}};
        if (QuorvelGames::AdvertisingHelper* ads = t->Advertising()) {
            toolkit["interstitialReady"] = ads->IsInterstitialReady();
            toolkit["rewardedReady"] = ads->IsRewardedReady();
            toolkit["cappingTime"] = ads->InterstitialCappingTime();
            toolkit["cappingAllows"] = ads->IsDisplayAllowedByCapping();
        }
    }
    status["toolkit"] = toolkit;
    return status;
}

void AdCommand(const Args& args, json& reply)
{
    // Index 0 is the subcommand, so its own arguments start at 1: in "ad fill rewarded off" the
    // format is argument 1 and the switch is argument 2.
    const std::string& sub = Arg(args, 0, "ad subcommand (fill, latency, next, close, click, expire, gdpr, status)");
    // Resolved before the subcommand is examined, so even a misspelled one reports the missing
    // game or wrong SDK first.
    SimulatedAdNetwork& network = Network();
    if (sub == "fill") {
        // Both arguments are parsed before SetFill, so a bad switch value leaves the settings
        // untouched.
        const AdFormat format = FormatArg(args, 1);
        const bool on = OnOffArg(args, 2);
        network.Settings().SetFill(format, on);
        reply["format"] = EnumName(format);
        reply["fill"] = on;
    } else if (sub == "latency") {
        const float seconds = ArgFloat(args, 1, "latency in seconds");
        // ArgFloat accepts the whole float range, negatives included, so the lower limit is
        // checked here. Zero is allowed.
        if (seconds < 0.0f)
            throw DriverError("latency must be 0 seconds or more");
        network.Settings().loadLatency = seconds;
        reply["latency"] = seconds;
    } else if (sub == "next") {
        const std::string& name = Arg(args, 1, "outcome (reward, noreward, lateReward or fail)");
        const auto outcome = EnumFromName<Ads::RewardedOutcome>(name);
        if (!outcome)
            throw DriverError("unknown outcome '" + name + "', expected reward, noreward, lateReward or fail");
        // Goes through the network's next-outcome setter and leaves Settings().rewardedOutcome
        // alone; status shows the two as nextRewarded and rewardedOutcome.
        network.SetNextRewardedOutcome(*outcome);
        reply["next"] = EnumName(*outcome);
    } else if (sub == "close") {
        const auto& ad = network.Showing();
        if (!ad)
            throw DriverError("no full-screen ad on screen");
        // The reply is filled before Close, because `ad` may refer to the network's own record of
        // the showing ad, which closing can clear.
        reply["format"] = EnumName(ad->format);
        reply["adUnit"] = ad->adUnit;
        network.Close(true);
    } else if (sub == "click") {
        if (!network.Click())
            throw DriverError("no ad on screen");
    } else if (sub == "expire") {
        // The reply carries whatever Expire returns, so a caller can see the result without a
        // second status request.
        reply["expired"] = network.Expire(FormatArg(args, 1));
    } else if (sub == "gdpr") {
        const std::string& value = Arg(args, 1, "yes, no or unknown");
        // Three answers map onto an optional bool: yes and no set it, while unknown empties it,
        // which the reply then shows as null.
        if (value == "yes")
            network.Settings().gdprApplies = true;
        else if (value == "no")
            network.Settings().gdprApplies = false;
        else if (value == "unknown")
            network.Settings().gdprApplies.reset();
        else
            throw DriverError("expected yes, no or unknown, got '" + value + "'");
        reply["gdprApplies"] = Optional(network.Settings().gdprApplies);
    } else if (sub == "status") {
        reply["status"] = Status(network);
    } else {
        throw DriverError("unknown ad subcommand '" + sub + "'");
    }
}
} // namespace

void InstallAdHooks()
{
    // CheckArgCount parses this text, so its layout matters. " | " with spaces separates forms,
    // while a bare "|" separates alternatives within one argument. "ad status" is a form with one
    // argument word, so "ad status now" is rejected with two. Each form must begin with "ad", or
    // the count is no longer checked.
    AddCommand("ad",
               "ad fill banner|interstitial|rewarded on|off | ad latency SECONDS | "
               "ad next reward|noreward|lateReward|fail | ad close | ad click | ad expire FORMAT | "
               "ad gdpr yes|no|unknown | ad status",
               AdCommand);
    AddStateField([](json& state) {
        QuorvelGames::AdvertisingHelper* ads = Advertising();
        // The null test comes first in each expression, so both values are plain booleans even
        // when there is no helper.
        state["adsReady"] = {{"interstitial", ads && ads->IsInterstitialReady()},
                             {"rewarded", ads && ads->IsRewardedReady()}};
    });
}
} // namespace DriverHooks
