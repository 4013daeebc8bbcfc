// When a minimiser's search counts as stalled: iterates that do not bring
// the residuals nearer the tolerance, whatever their objective does.
#include "Stall.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double Tolerance = 1e-10;

// The iterate at which the search stalls (from 0), or -1 within count.
template <typename Optimality>
int StalledAt(int count, Optimality optimality)
{
    Stall stall(Tolerance);
    for (int k = 0; k < count; ++k)
        if (stall.Reached(optimality(k)))
            return k;
    return -1;
}

TEST(StallTest, ASearchStallsWhereItsResidualsStopFalling)
{
    // Creeping along a kink: the dual residual stays.
    EXPECT_EQ(StalledAt(100, [](int) { return 7.0; }), StallIterations);
    // A residual that swings up and down again gains nothing.
    EXPECT_EQ(StalledAt(100, [](int k) { return k % 2 == 0 ? 22.0 : 12.0; }), StallIterations);
    // Nor does one that comes back to below half of where it swung to: the
    // mark is the least before the run.
    EXPECT_EQ(StalledAt(100, [](int k) { return k == 0 ? 10.0 : k == 1 ? 22.0 : 10.5; }), StallIterations);
    // Converging: the residual falls by a third a step, past the tolerance,
    // where nothing is left to gain.
    const int met = static_cast<int>(std::ceil(std::log(Tolerance / 10.0) / std::log(0.66)));
    EXPECT_EQ(StalledAt(100, [](int k) { return 10.0 * std::pow(0.66, k); }), met + StallIterations - 1);
    // Halving within every run, however slowly: never stalled.
    EXPECT_EQ(StalledAt(100, [](int k) { return 20.0 * std::pow(0.49, k / (StallIterations - 1)); }), -1);
}

} // namespace
