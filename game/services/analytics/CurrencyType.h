#pragma once
// The kind of currency of a transaction the game reports to analytics.
#include "engine/core/EnumNames.h"

namespace Quorvel {
enum class CurrencyType { SOFT = 0, HARD = 1, REAL = 2 };
} // namespace Quorvel

template <>
struct EnumTable<Quorvel::CurrencyType> {
    using E = Quorvel::CurrencyType;
    static constexpr std::pair<E, const char*> entries[] = {{E::SOFT, "SOFT"}, {E::HARD, "HARD"}, {E::REAL, "REAL"}};
};
