/*
 * Keeps the consent choices in one macro list, used for the enumeration and again for NAMED_ENUM.
 */
#pragma once
// A stored consent choice; UNKNOWN until the player has answered.
#include "engine/core/EnumNames.h"

namespace QuorvelGames {
// UNKNOWN must stay 0, the number GetConsent reports when nothing is stored; REFUSED is negative,
// so a test for non-zero does not mean granted.
#define CONSENT_STATE_LIST(X)                                                                                          \
    X(REFUSED, -1)                                                                                                     \
    X(UNKNOWN, 0)                                                                                                      \
    X(GRANTED, 1)
enum class ConsentState { CONSENT_STATE_LIST(ENUM_MEMBER) };
} // namespace QuorvelGames

NAMED_ENUM(QuorvelGames::ConsentState, CONSENT_STATE_LIST);
#undef CONSENT_STATE_LIST
