/*
 * Each id list is a macro expanded twice, once into the enum and once into its name table, so a
 * new entry is added in one place and the two cannot drift apart.
 */
#pragma once
// Ids of the SDK wrappers the toolkit's modules build (set on the toolkit's scene object).
#include "engine/core/EnumNames.h"

namespace QuorvelGames::Wrappers {
// Each entry pairs a name with its number. The numbers are unique within one list only; other
// lists start at 0 again.
#define ANALYTICS_WRAPPER_ID_LIST(X)                                                                                   \
    X(Adjust, 0)                                                                                                       \
    X(Firebase, 1)
enum class AnalyticsWrapperId { ANALYTICS_WRAPPER_ID_LIST(ENUM_MEMBER) };
#define ADVERTISING_WRAPPER_ID_LIST(X) X(Mopub, 0)
enum class AdvertisingWrapperId { ADVERTISING_WRAPPER_ID_LIST(ENUM_MEMBER) };
#define AB_TESTING_WRAPPER_ID_LIST(X) X(FirebaseRemoteConfig, 0)
enum class ABTestingWrapperId { AB_TESTING_WRAPPER_ID_LIST(ENUM_MEMBER) };
} // namespace QuorvelGames::Wrappers

// The list must still be defined here, so its #undef has to follow this line.
NAMED_ENUM(QuorvelGames::Wrappers::AnalyticsWrapperId, ANALYTICS_WRAPPER_ID_LIST);
#undef ANALYTICS_WRAPPER_ID_LIST
NAMED_ENUM(QuorvelGames::Wrappers::AdvertisingWrapperId, ADVERTISING_WRAPPER_ID_LIST);
#undef ADVERTISING_WRAPPER_ID_LIST
NAMED_ENUM(QuorvelGames::Wrappers::ABTestingWrapperId, AB_TESTING_WRAPPER_ID_LIST);
#undef AB_TESTING_WRAPPER_ID_LIST
