#pragma once
// The kind of currency of a transaction reported to analytics.
#include "engine/core/EnumNames.h"

namespace QuorvelGames {
enum class CurrencyType { SOFT = 0, HARD = 1, REAL = 2 };
} // namespace QuorvelGames

template <>
struct EnumTable<QuorvelGames::CurrencyType> {
    using E = QuorvelGames::CurrencyType;
    static constexpr std::pair<E, const char*> entries[] = {{E::SOFT, "SOFT"}, {E::HARD, "HARD"}, {E::REAL, "REAL"}};
};
