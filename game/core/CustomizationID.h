/*
 * Defines the numbers of the shops' items and hands the same list to two macros, one for the
 * enumerators and one for their names. An entry carries its own number, so its position in the
 * list has no effect on its value: an item can be inserted or moved without shifting the others.
 * What ties an item to its category is the band its number falls in, which the compiler does not
 * check. The list macro is undefined again at the end of the header.
 */
#pragma once
// One item of officer or equipment customization, in bands of one hundred per category
// (facial hair 0xx, glasses 1xx, hats 2xx, badges 3xx, suits 4xx, gates 5xx, body scanners 6xx,
// bag scanners 7xx); 50 of a band is the "none" item of the optional face categories.
// The number in decimal is part of save keys, so values never change.
#include <cstdint>

#include "engine/core/EnumNames.h"

// A new item takes a free number inside its category's band: the next hat after HAT_GENERAL (205)
// could be 206. Bands have holes, since 102 and 103 lie between GLASSES_BROWN and RED_NOSE without
// an entry, so code that walks a category must go by the entries and not count up from the first
// number. Two entries with the same number would still be a legal enum and become two names for
// one item. UNKNOWN is 100000, and 100000 / 100 is 1000, far beyond the last band (7), so it falls
// in no category.
#define CUSTOMIZATION_ID_LIST(X)                                                                                       \
    X(BEARD_FULL, 0)                                                                                                   \
    X(MUSTACHE, 1)                                                                                                     \
    X(GOATEE, 2)                                                                                                       \
    X(BIG_BEARD, 3)                                                                                                    \
    X(BEARD_BOUC, 4)                                                                                                   \
    X(COVID_MASK, 5)                                                                                                   \
    X(NO_FACIAL_HAIR, 50)                                                                                              \
    X(GLASSES_BLUE, 100)                                                                                               \
    X(GLASSES_BROWN, 101)                                                                                              \
    X(RED_NOSE, 104)                                                                                                   \
    X(GLASSES_MULTI_BROWN, 105)                                                                                        \
    X(GLASSES_GOLD, 106)                                                                                               \
    X(GLASSES_OAK, 107)                                                                                                \
    X(NO_GLASSES, 150)                                                                                                 \
    X(HAT_KID, 200)                                                                                                    \
    X(HAT_PIRATE, 201)                                                                                                 \
    X(HAT_CAP, 202)                                                                                                    \
    X(HAT_POLICE, 203)                                                                                                 \
    X(HAT_OFFICER, 204)                                                                                                \
    X(HAT_GENERAL, 205)                                                                                                \
    X(BADGE_ID, 300)                                                                                                   \
    X(BADGE_LINES, 301)                                                                                                \
    X(BADGE_OFFICER, 302)                                                                                              \
    X(BADGE_STAR, 303)                                                                                                 \
    X(BADGE_SHOULDER, 304)                                                                                             \
    X(SUIT_BLACK_BLUETIE, 400)                                                                                         \
    X(SUIT_BLACK_BLAKCTIE, 401)                                                                                        \
    X(SUIT_BLUE_PINKTIE, 402)                                                                                          \
    X(GATE_START, 500)                                                                                                 \
    X(GATE_1, 501)                                                                                                     \
    X(GATE_2, 502)                                                                                                     \
    X(GATE_BUNNY, 503)                                                                                                 \
    X(GATE_WOOD, 504)                                                                                                  \
    X(SCANNER_START, 600)                                                                                              \
    X(SCANNER_1, 601)                                                                                                  \
    X(SCANNER_2, 602)                                                                                                  \
    X(SCANNER_BUNNY, 603)                                                                                              \
    X(SCANNER_WOOD, 604)                                                                                               \
    X(BAGSCANNER_START, 700)                                                                                           \
    X(BAGSCANNER_1, 701)                                                                                               \
    X(BAGSCANNER_2, 702)                                                                                               \
    X(BAGSCANNER_BUNNY, 703)                                                                                           \
    X(BAGSCANNER_WOOD, 704)                                                                                            \
    X(UNKNOWN, 100000)
// The underlying type is fixed at 32 bits, so a cast from any number of that range is defined even
// when no entry has it: 102 turns into a value that equals no enumerator. Code that casts a plain
// number to this type therefore has to allow for such a value, for example with a default branch
// in a switch.
enum class CustomizationID : int32_t { CUSTOMIZATION_ID_LIST(ENUM_MEMBER) };

// The list is passed by name, without parentheses, so the preprocessor leaves it unexpanded until
// NAMED_ENUM applies it. The #undef has to stay below this line; above it, CUSTOMIZATION_ID_LIST
// would be an unknown word here.
NAMED_ENUM(CustomizationID, CUSTOMIZATION_ID_LIST);
#undef CUSTOMIZATION_ID_LIST
