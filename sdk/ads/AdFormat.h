/*
 * Defines the ad format and position enums from macro lists, so that members, numbers and any text
 * names are kept in one place. Each list is expanded once for the enum inside the namespace and
 * handed to NAMED_ENUM after it, outside the namespace.
 */
#pragma once
// The ad SDK's small types: ad formats, banner positions, sizes, log levels.
#include <string>

#include "engine/core/EnumNames.h"

namespace Ads {
#define AD_FORMAT_LIST(X)                                                                                              \
    X(Banner, 0, "banner")                                                                                             \
    X(Interstitial, 1, "interstitial")                                                                                 \
    X(RewardedVideo, 2, "rewarded")
// The numbers also index the three-element arrays of AdNetworkSettings, so a new format needs
// those arrays widened too.
enum class AdFormat { AD_FORMAT_LIST(ENUM_MEMBER) };

// Banner positions, numbered as the SDK numbers them (the toolkit's BannerPosition shares the
// list).
#define AD_POSITION_LIST(X)                                                                                            \
    X(TopLeft, 0)                                                                                                      \
    X(TopCenter, 1)                                                                                                    \
    X(TopRight, 2)                                                                                                     \
    X(Centered, 3)                                                                                                     \
    X(BottomLeft, 4)                                                                                                   \
    X(BottomCenter, 5)                                                                                                 \
    X(BottomRight, 6)
enum class AdPosition { AD_POSITION_LIST(ENUM_MEMBER) };

enum class SdkLogLevel { None = 0, Info = 1, Debug = 2 };

struct AdSize {
    int width = 320;
    int height = 50;
};

// The ad-unit format as the SDK's impression data names it.
inline const char* ImpressionFormatName(AdFormat format)
{
    // These names differ from the ones in the list: Interstitial is "interstitial" in the settings
    // file but "Fullscreen" here. The return after the switch covers a number outside the enum.
    switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Fullscreen";
    case AdFormat::RewardedVideo: return "Rewarded Video";
    }
    return "Unknown";
}
} // namespace Ads

NAMED_ENUM(Ads::AdFormat, AD_FORMAT_LIST);
#undef AD_FORMAT_LIST
// This list stays defined for BannerPosition, while the format list is dropped after its last use.
NAMED_ENUM(Ads::AdPosition, AD_POSITION_LIST);
