/*
 * Builds the GameState enum and its name support from X-macro lists, so that a state's name and
 * number are written once. The inner list holds the pairs shared with the views and stays defined
 * after this header, so another header can expand it too. The outer list wraps it with the states
 * that have no view of the same name, and is dropped once the enum and the names have been made
 * from it.
 */
#pragma once
// The one global state that drives the game, and the states whose screen has the same name
// and number in UIView (1 to 17).
#include <cstdint>

#include "engine/core/EnumNames.h"

// The states that open the view of the same name and number (UIView.h lists them too).
#define SAME_NAMED_SCREEN_LIST(X)                                                                                      \
    X(LUGGAGES_SCAN, 1)                                                                                                \
    X(SUCCESS, 2)                                                                                                      \
    X(FAIL, 3)                                                                                                         \
    X(INSTRUCTIONS, 4)                                                                                                 \
    X(CONTRACT, 5)                                                                                                     \
    X(SHOP, 6)                                                                                                         \
    X(PASSENGERS, 7)                                                                                                   \
    X(PASSENGERSINSTRUCTIONS, 8)                                                                                       \
    X(UNLOCKPROGRESSION, 9)                                                                                            \
    X(PASSENGERS_INTRO, 10)                                                                                            \
    X(IN_BETWEEN_PHASES, 11)                                                                                           \
    X(LUGGAGES_CHECK, 12)                                                                                              \
    X(LUGGAGES_CHECK_INSTRUCTIONS, 13)                                                                                 \
    X(LUGGAGES_CHECK_INTRO, 14)                                                                                        \
    X(DAY_END, 15)                                                                                                     \
    X(PASSEPORT, 16)                                                                                                   \
    X(SHOP_CUSTO, 17)

// X is handed on to the inner list, so one expansion yields the whole run from 0 to 19. A state
// added here needs an unused number, such as 20: C++ accepts two enumerators with the same value,
// and the two states would then compare equal.
#define GAME_STATE_LIST(X)                                                                                             \
    X(MENU, 0)                                                                                                         \
    SAME_NAMED_SCREEN_LIST(X)                                                                                          \
    X(SPLASH, 18)                                                                                                      \
    X(LUGGAGES_SCAN_INTRO, 19)
// The fixed int32_t type lets a GameState hold any 32-bit number, so a cast from an integer such
// as 25 compiles and matches no enumerator.
enum class GameState : int32_t { GAME_STATE_LIST(ENUM_MEMBER) };

// Has to come before the #undef below, because it expands the same list as the enum.
NAMED_ENUM(GameState, GAME_STATE_LIST);
#undef GAME_STATE_LIST
