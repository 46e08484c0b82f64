#pragma once
// Ids of the SDK wrappers the toolkit's modules build (set on the toolkit's scene object).
#include "engine/core/EnumNames.h"

namespace QuorvelGames::Wrappers {
enum class AnalyticsWrapperId { Adjust = 0, Firebase = 1 };
enum class AdvertisingWrapperId { Mopub = 0 };
enum class ABTestingWrapperId { FirebaseRemoteConfig = 0 };
} // namespace QuorvelGames::Wrappers

template <>
struct EnumTable<QuorvelGames::Wrappers::AnalyticsWrapperId> {
    using E = QuorvelGames::Wrappers::AnalyticsWrapperId;
    static constexpr std::pair<E, const char*> entries[] = {{E::Adjust, "Adjust"}, {E::Firebase, "Firebase"}};
};
template <>
struct EnumTable<QuorvelGames::Wrappers::AdvertisingWrapperId> {
    using E = QuorvelGames::Wrappers::AdvertisingWrapperId;
    static constexpr std::pair<E, const char*> entries[] = {{E::Mopub, "Mopub"}};
};
template <>
struct EnumTable<QuorvelGames::Wrappers::ABTestingWrapperId> {
    using E = QuorvelGames::Wrappers::ABTestingWrapperId;
    static constexpr std::pair<E, const char*> entries[] = {{E::FirebaseRemoteConfig, "FirebaseRemoteConfig"}};
};
