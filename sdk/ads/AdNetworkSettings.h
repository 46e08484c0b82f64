#pragma once
// How the simulated ad network behaves. Built-in defaults, then the optional file
// "ad-network.json" in the data dir (see docs/driver.md, "Simulated ad network"), then
// the driver's `ad ...` commands for the running launch. Every member of the file is
// optional; a wrong type, an unknown member or a negative time is a ContentError naming
// the file and the member.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "sdk/ads/AdFormat.h"

namespace Ads {
// What a shown rewarded video does.
#define REWARDED_OUTCOME_LIST(X)                                                                                       \
    X(Reward, 0, "reward") /* grants its reward when the countdown ends (or at the close, if earlier), then closes */  \
    X(NoReward, 1, "noreward")     /* closes without a reward */                                                       \
    X(LateReward, 2, "lateReward") /* closes, and the reward arrives after the close (lateRewardDelay later) */        \
    X(Fail, 3, "fail")             /* fails to play */
enum class RewardedOutcome { REWARDED_OUTCOME_LIST(ENUM_MEMBER) };

struct AdNetworkSettings {
    static constexpr const char* kFileName = "ad-network.json";

    // Whether a load request of each format is filled, indexed by AdFormat.
    std::array<bool, 3> fill{true, true, true};
    // Seconds of unscaled (real) time from a request to its answer, and from the SDK's
    // initialisation to its answer.
    float loadLatency = 0.5f;
    float initLatency = 0.2f;
    // Countdown before a full-screen ad can be closed.
    float interstitialSeconds = 3.0f;
    float rewardedSeconds = 5.0f;
    // Seconds after the countdown at which a full-screen ad closes by itself, as if the
    // player pressed its close button; negative: it waits for a close (a click, `ad close`).
    float autoCloseSeconds = 1.0f;
    RewardedOutcome rewardedOutcome = RewardedOutcome::Reward;
    float lateRewardDelay = 1.0f;
    // A loaded full-screen ad expires after this many seconds unshown; 0: never.
    float expirySeconds = 4.0f * 3600.0f;
    // Whether the GDPR applies to the player; none: the SDK cannot tell.
    std::optional<bool> gdprApplies = false;
    std::string country = "US";
    std::string currency = "USD";
    std::string networkName = "SimulatedNetwork";
    // Revenue of one impression, indexed by AdFormat.
    std::array<double, 3> revenue{0.0004, 0.008, 0.015};
    std::string rewardLabel = "coins";
    float rewardAmount = 1.0f;

    bool Fill(AdFormat format) const { return fill[static_cast<std::size_t>(format)]; }
    void SetFill(AdFormat format, bool value) { fill[static_cast<std::size_t>(format)] = value; }

    // From JSON text over these defaults; `origin` names the file in errors.
    static AdNetworkSettings Parse(std::string_view text, const std::string& origin);
    // Defaults, then `dir`/ad-network.json when it exists. A bad file logs its error and
    // the defaults stay; the file is left as it is.
    static AdNetworkSettings LoadFrom(const std::filesystem::path& dir);
};
} // namespace Ads

NAMED_ENUM(Ads::RewardedOutcome, REWARDED_OUTCOME_LIST);
#undef REWARDED_OUTCOME_LIST
