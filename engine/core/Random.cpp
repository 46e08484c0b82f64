/*
 * Draws every random number from one global four-word state, so any draw shifts the results of all
 * later ones. Reseeding restarts the sequence.
 */
#include "engine/core/Random.h"

#include <initializer_list>

namespace {
// xorshift128, seeded the way the engine family seeds it, so sequences are reproducible.
struct State {
    uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
};
State g_state;
} // namespace

void Random::InitState(uint32_t seed)
{
    g_state.x = seed;
    // Seed 0 gives y = 1, so the state is never all zero, which would make the generator return 0
    // forever.
    g_state.y = g_state.x * 1812433253u + 1u;
    g_state.z = g_state.y * 1812433253u + 1u;
    g_state.w = g_state.z * 1812433253u + 1u;
}

uint64_t Random::StateDigest()
{
    uint64_t h = 1469598103934665603ull; // FNV-1a over the four words
    for (uint32_t word : {g_state.x, g_state.y, g_state.z, g_state.w}) {
        h ^= word;
        h *= 1099511628211ull;
    }
    return h;
}

uint32_t Random::NextUInt()
{
    State& s = g_state;
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int Random::Range(int a, int b)
{
    // An empty range returns without a draw and leaves the sequence where it was.
    if (b <= a)
        return a;
    // Subtracting in 64 bits keeps the widest int range from overflowing. For Range(3, 7) the span
    // is 4, and a draw of 10 gives 3 + 2 = 5.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(NextUInt() % span));
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float a, float b) { return a + (b - a) * value(); }
