#pragma once
// The two purposes the player consents to: advertising ("publishing") and analytics.
// The values index the consent manager's stored choices.
#include "engine/core/EnumNames.h"

namespace QuorvelGames {
#define CONSENT_TYPE_LIST(X)                                                                                           \
    X(PUBLISHING, 0)                                                                                                   \
    X(ANALYTICS, 1)
enum class ConsentType { CONSENT_TYPE_LIST(ENUM_MEMBER) };
} // namespace QuorvelGames

NAMED_ENUM(QuorvelGames::ConsentType, CONSENT_TYPE_LIST);
#undef CONSENT_TYPE_LIST
