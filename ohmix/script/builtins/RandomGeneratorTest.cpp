/*
 * Reseeding must repeat 2000 draws exactly, keep them within 0 to ScriptRandMax spread over half
 * that range, and another seed must change them.
 */
#include "RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Draw(int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(NextScriptRandom());
    return values;
}

TEST(ScriptRandom, SameSeedRepeatsTheSequenceWithinRange)
{
    SeedScriptRandom(12345);
    std::vector<int> first = Draw(2000);
    SeedScriptRandom(12345);
    EXPECT_EQ(Draw(2000), first);

    // Starting at opposite ends lets the first draw set both.
    int low = ScriptRandMax, high = 0;
    for (int v : first) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GE(low, 0);
    EXPECT_LE(high, ScriptRandMax);
    EXPECT_GT(high - low, ScriptRandMax / 2); // spreads over the range

    SeedScriptRandom(54321);
    EXPECT_NE(Draw(2000), first);
}

} // namespace
