/*
 * Keeps the currency kinds in one macro list, used for the enumeration and again for NAMED_ENUM.
 */
#pragma once
// The kind of currency of a transaction reported to analytics.
#include "engine/core/EnumNames.h"

namespace QuorvelGames {
// A new kind added here also needs a case in MetaSDKWrapper::LogTransaction, which otherwise
// reports it as SOFT.
#define CURRENCY_TYPE_LIST(X)                                                                                          \
    X(SOFT, 0)                                                                                                         \
    X(HARD, 1)                                                                                                         \
    X(REAL, 2)
enum class CurrencyType { CURRENCY_TYPE_LIST(ENUM_MEMBER) };
} // namespace QuorvelGames

NAMED_ENUM(QuorvelGames::CurrencyType, CURRENCY_TYPE_LIST);
#undef CURRENCY_TYPE_LIST
