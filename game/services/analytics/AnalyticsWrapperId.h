#pragma once
// The analytics back-ends the game's analytics manager can build (listed on its scene
// object). Values without a back-end build nothing.
#include "engine/core/EnumNames.h"

namespace Quorvel::Internal::Analytics {
#define ANALYTICS_WRAPPER_ID_LIST(X)                                                                                   \
    X(FACEBOOK_ANALYTICS, 0) /* FacebookAnalyticsWrapper */                                                            \
    X(GAME_ANALYTICS, 1)     /* GameAnalyticsWrapper */                                                                \
    X(ENGINE_ANALYTICS, 2)   /* EngineAnalyticsWrapper */                                                              \
    X(PELTO, 3)              /* PeltoWrapper (sends nothing) */                                                        \
    X(METASDK, 4)            /* MetaSDKWrapper (the publisher toolkit) */
enum class AnalyticsWrapperId { ANALYTICS_WRAPPER_ID_LIST(ENUM_MEMBER) };
} // namespace Quorvel::Internal::Analytics

NAMED_ENUM(Quorvel::Internal::Analytics::AnalyticsWrapperId, ANALYTICS_WRAPPER_ID_LIST);
#undef ANALYTICS_WRAPPER_ID_LIST
