#pragma once
// The kind of currency of a transaction the game reports to analytics: the toolkit's.
#include "game/toolkit/CurrencyType.h"

namespace Quorvel {
using QuorvelGames::CurrencyType;
} // namespace Quorvel
