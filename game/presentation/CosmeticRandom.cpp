#include "game/presentation/CosmeticRandom.h"

namespace {
// xorshift32; its own state, never the game's.
uint32_t g_state = 0x9E3779B9u;

uint32_t Next()
{
    uint32_t x = g_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    g_state = x;
    return x;
}
} // namespace

void CosmeticRandom::InitState(uint32_t seed)
{
    // Mixed so that seed 0 (a state xorshift never leaves) still draws.
    uint32_t s = seed * 2654435761u + 0x9E3779B9u;
    g_state = s != 0 ? s : 0x9E3779B9u;
}

float CosmeticRandom::Value01() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); }

int CosmeticRandom::Range(int a, int b)
{
    if (b <= a)
        return a;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Next() % span));
}
