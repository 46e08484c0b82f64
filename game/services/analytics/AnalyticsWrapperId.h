#pragma once
// The analytics back-ends the game's analytics manager can build (listed on its scene
// object). Values without a back-end build nothing.
#include "engine/core/EnumNames.h"

namespace Quorvel::Internal::Analytics {
enum class AnalyticsWrapperId {
    FACEBOOK_ANALYTICS = 0, // FacebookAnalyticsWrapper
    GAME_ANALYTICS = 1,     // GameAnalyticsWrapper
    ENGINE_ANALYTICS = 2,   // EngineAnalyticsWrapper
    PELTO = 3,              // PeltoWrapper (sends nothing)
    METASDK = 4,            // MetaSDKWrapper (the publisher toolkit)
};
} // namespace Quorvel::Internal::Analytics

template <>
struct EnumTable<Quorvel::Internal::Analytics::AnalyticsWrapperId> {
    using E = Quorvel::Internal::Analytics::AnalyticsWrapperId;
    static constexpr std::pair<E, const char*> entries[] = {{E::FACEBOOK_ANALYTICS, "FACEBOOK_ANALYTICS"},
                                                            {E::GAME_ANALYTICS, "GAME_ANALYTICS"},
                                                            {E::ENGINE_ANALYTICS, "ENGINE_ANALYTICS"},
                                                            {E::PELTO, "PELTO"},
                                                            {E::METASDK, "METASDK"}};
};
