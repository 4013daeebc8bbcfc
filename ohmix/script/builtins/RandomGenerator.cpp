/*
 * Shared state advanced by a linear congruence; each draw returns bits 16 to 30.
 */
#include "RandomGenerator.h"

namespace {
std::uint32_t State = 1;
}

void SeedScriptRandom(std::uint32_t seed)
{
    State = seed;
}

int NextScriptRandom()
{
    State = State * 1103515245u + 12345u;
    return static_cast<int>((State >> 16) & 0x7fffu);
}
