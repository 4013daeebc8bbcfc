#ifndef OHMIX_RANDOM_GENERATOR_H
#define OHMIX_RANDOM_GENERATOR_H

#include <cstdint>

// The scripts' random numbers: integers from 0 to ScriptRandMax (the
// scripts' RAND_MAX), the same sequence again for the same seed. The C
// library's rand has another range on this platform, so the generator is
// our own (the linear congruence of the C standard's example). The sequence
// before any seeding is that of seed 1.

constexpr int ScriptRandMax = 32767;

void SeedScriptRandom(std::uint32_t seed);

// The next number, from 0 to ScriptRandMax.
int NextScriptRandom();

#endif
