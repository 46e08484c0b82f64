#pragma once
// The ad SDK's small types: ad formats, banner positions, sizes, log levels.
#include <string>

#include "engine/core/EnumNames.h"

namespace Ads {
enum class AdFormat { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

// Banner positions, numbered as the SDK numbers them.
enum class AdPosition { TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, BottomLeft = 4, BottomCenter = 5, BottomRight = 6 };

enum class SdkLogLevel { None = 0, Info = 1, Debug = 2 };

struct AdSize {
    int width = 320;
    int height = 50;
};

// The ad-unit format as the SDK's impression data names it.
inline const char* ImpressionFormatName(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Fullscreen";
    case AdFormat::RewardedVideo: return "Rewarded Video";
    }
    return "Unknown";
}
} // namespace Ads

template <>
struct EnumTable<Ads::AdFormat> {
    using E = Ads::AdFormat;
    static constexpr std::pair<E, const char*> entries[] = {
        {E::Banner, "banner"}, {E::Interstitial, "interstitial"}, {E::RewardedVideo, "rewarded"}};
};
template <>
struct EnumTable<Ads::AdPosition> {
    using E = Ads::AdPosition;
    static constexpr std::pair<E, const char*> entries[] = {
        {E::TopLeft, "TopLeft"},       {E::TopCenter, "TopCenter"},       {E::TopRight, "TopRight"},
        {E::Centered, "Centered"},     {E::BottomLeft, "BottomLeft"},     {E::BottomCenter, "BottomCenter"},
        {E::BottomRight, "BottomRight"}};
};
