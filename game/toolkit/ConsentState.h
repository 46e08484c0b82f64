#pragma once
// A stored consent choice; UNKNOWN until the player has answered.
#include "engine/core/EnumNames.h"

namespace QuorvelGames {
enum class ConsentState { REFUSED = -1, UNKNOWN = 0, GRANTED = 1 };
} // namespace QuorvelGames

template <>
struct EnumTable<QuorvelGames::ConsentState> {
    using E = QuorvelGames::ConsentState;
    static constexpr std::pair<E, const char*> entries[] = {
        {E::REFUSED, "REFUSED"}, {E::UNKNOWN, "UNKNOWN"}, {E::GRANTED, "GRANTED"}};
};
