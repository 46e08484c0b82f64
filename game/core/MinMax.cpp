/*
 * Draws from a min/max record through the overload of Random::Range that matches its type, making
 * a new draw on every call.
 */
#include "game/core/MinMax.h"

#include "engine/core/Random.h"

int MinMaxInt::value() const { return Random::Range(min, max); }

// The float overload can return max itself, unlike the integer one: (2, 5) may give 5 here, while
// MinMaxInt stops at 4.
float MinMaxFloat::value() const { return Random::Range(min, max); }
