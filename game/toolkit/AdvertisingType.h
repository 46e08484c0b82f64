#pragma once
// The kind of ad an advertising event is about.
#include "engine/core/EnumNames.h"

namespace QuorvelGames {
enum class AdvertisingType { Unknown = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };
} // namespace QuorvelGames

template <>
struct EnumTable<QuorvelGames::AdvertisingType> {
    using E = QuorvelGames::AdvertisingType;
    static constexpr std::pair<E, const char*> entries[] = {
        {E::Unknown, "Unknown"}, {E::Banner, "Banner"}, {E::Interstitial, "Interstitial"}, {E::Rewarded, "Rewarded"}};
};
