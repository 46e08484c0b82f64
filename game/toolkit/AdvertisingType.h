/*
 * Defines the ad kinds once, as a macro list that feeds both the enumeration and NAMED_ENUM, so
 * the two cannot drift apart.
 */
#pragma once
// The kind of ad an advertising event is about.
#include "engine/core/EnumNames.h"

namespace QuorvelGames {
#define ADVERTISING_TYPE_LIST(X)                                                                                       \
    X(Unknown, 0)                                                                                                      \
    X(Banner, 1)                                                                                                       \
    X(Interstitial, 2)                                                                                                 \
    X(Rewarded, 3)
enum class AdvertisingType { ADVERTISING_TYPE_LIST(ENUM_MEMBER) };
} // namespace QuorvelGames

// Must stay above the #undef, since it still expands the list, and outside the namespace, hence
// the qualified type name.
NAMED_ENUM(QuorvelGames::AdvertisingType, ADVERTISING_TYPE_LIST);
#undef ADVERTISING_TYPE_LIST
