#pragma once
// One seedable generator for the whole game (`--seed`), with the engine-style ranges.
#include <cstdint>

class Random {
public:
    static void InitState(uint32_t seed);
    // [a, b) for integers; when b <= a the answer is a.
    static int Range(int a, int b);
    // [a, b] for floats (either order).
    static float Range(float a, float b);
    // [0, 1]
    static float value();
    static uint32_t NextUInt();
    // A digest of the generator's state: equal digests, equal sequences from here on.
    static uint64_t StateDigest();
};
