#pragma once
// Where a banner is placed on the screen: the ad SDK's positions, by the same names and
// numbers (AD_POSITION_LIST).
#include "engine/core/EnumNames.h"
#include "sdk/ads/AdFormat.h"

namespace QuorvelGames {
enum class BannerPosition { AD_POSITION_LIST(ENUM_MEMBER) };
} // namespace QuorvelGames

NAMED_ENUM(QuorvelGames::BannerPosition, AD_POSITION_LIST);
