/*
 * Builds the enum and its text names from one row list, so a new view needs a single row here. The
 * driver commands and the router's log lines print those names through EnumName.
 */
#pragma once
// Identity of every view (screen or popup). The views that game states open by name share
// the state's name and number (SAME_NAMED_SCREEN_LIST, 1 to 17); SPLASH_SCREEN is 19 and
// MESSAGE is 100.
#include <cstdint>

#include "engine/core/EnumNames.h"
#include "game/core/GameState.h"

// X is a macro taking a name and a number, and it is handed on to SAME_NAMED_SCREEN_LIST. The rows
// added here must therefore avoid the numbers 1 to 17. Numbers are explicit, so inserting a row
// does not shift the others.
#define UI_VIEW_LIST(X)                                                                                                \
    X(MAIN_MENU, 0)                                                                                                    \
    SAME_NAMED_SCREEN_LIST(X)                                                                                          \
    X(FINAL_TRANSITION, 18)                                                                                            \
    X(SPLASH_SCREEN, 19)                                                                                               \
    X(LUGGAGES_SCAN_INTRO, 20)                                                                                         \
    X(PRE_NOTATION_POPUP, 21)                                                                                          \
    X(EXTRA_COINS_POPUP, 22)                                                                                           \
    X(VIP_REWARD_POPUP, 23)                                                                                            \
    X(DAY_REPORT_POPUP, 24)                                                                                            \
    X(MESSAGE, 100)
enum class UIView : int32_t { UI_VIEW_LIST(ENUM_MEMBER) };

// Has to stay above the #undef, because it expands the list a second time.
NAMED_ENUM(UIView, UI_VIEW_LIST);
#undef UI_VIEW_LIST
