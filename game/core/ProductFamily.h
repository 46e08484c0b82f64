/*
 * Defines the product categories from a single list macro, which is expanded once to declare the
 * enum and passed once more to NAMED_ENUM for its names. A category is thus added or renamed in
 * one place. The steps depend on their order: list, enum, names, then the #undef.
 */
#pragma once
// The category of a scannable object; bag levels forbid whole categories by it.
#include <cstdint>

#include "engine/core/EnumNames.h"

// Each X(name, value) line is one category, and the values run from 201 to 216 without a gap. They
// are written out, so reordering the lines changes no value. Each line but the last needs its
// trailing backslash, and a note inside the list must use the block form, because a line comment
// would swallow the lines joined after it.
#define PRODUCT_FAMILY_LIST(X)                                                                                         \
    X(FRUITS, 201)                                                                                                     \
    X(CLOTHES, 202)                                                                                                    \
    X(ANIMALS, 203)                                                                                                    \
    X(ELECTRONIC, 204)                                                                                                 \
    X(FOOD, 205)                                                                                                       \
    X(DRINKS, 206)                                                                                                     \
    X(MUSIC, 207)                                                                                                      \
    X(PLANTS, 208)                                                                                                     \
    X(SPORTS, 209)                                                                                                     \
    X(TOILETERY, 210)                                                                                                  \
    X(TOOLS, 211)                                                                                                      \
    X(TOYS, 212)                                                                                                       \
    X(JEWELRY, 213)                                                                                                    \
    X(DISHES, 214)                                                                                                     \
    X(WEAPONS, 215)                                                                                                    \
    X(VIP, 216)
// No member has the value 0, so a value-initialized ProductFamily is none of the listed categories
// and must be set before it is compared. The underlying type is fixed at 32 bits, so the size does
// not depend on how many categories there are.
enum class ProductFamily : int32_t { PRODUCT_FAMILY_LIST(ENUM_MEMBER) };

// Has to stand after the enum, whose type it names, and before the #undef, while the list still
// exists.
NAMED_ENUM(ProductFamily, PRODUCT_FAMILY_LIST);
#undef PRODUCT_FAMILY_LIST
