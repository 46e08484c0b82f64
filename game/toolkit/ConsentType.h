#pragma once
// The two purposes the player consents to: advertising ("publishing") and analytics.
// The values index the consent manager's stored choices.
#include "engine/core/EnumNames.h"

namespace QuorvelGames {
enum class ConsentType { PUBLISHING = 0, ANALYTICS = 1 };
} // namespace QuorvelGames

template <>
struct EnumTable<QuorvelGames::ConsentType> {
    using E = QuorvelGames::ConsentType;
    static constexpr std::pair<E, const char*> entries[] = {{E::PUBLISHING, "PUBLISHING"}, {E::ANALYTICS, "ANALYTICS"}};
};
