#pragma once
// The generator for what only shows: idle variations, random animation starts. It is seeded
// with the game's seed but keeps its own state, so drawing from it never changes the game's
// sequence (levels, passengers, bags): bots, replays and the state digest are the same whether
// or not a window draws the characters.
#include <cstdint>

namespace CosmeticRandom {
void InitState(uint32_t seed);
// [0, 1)
float Value01();
// [a, b) for integers; when b <= a the answer is a.
int Range(int a, int b);
} // namespace CosmeticRandom
