// The generators' random numbers: a seeded xorshift, so every build draws the same content.
#pragma once
#include <cstdint>

struct Rng {
    uint32_t state;  // never 0
};

inline uint32_t nextRandom(Rng& rng)
{
    uint32_t x = rng.state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng.state = x;
    return x;
}
