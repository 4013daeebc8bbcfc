// When a minimiser's search counts as stalled: iterates that neither lower
// the objective nor bring the residuals nearer the tolerance.
#include "Stall.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double Tolerance = 1e-10;

// The iterate at which the search stalls (from 0), or -1 within count.
template <typename Iterate>
int StalledAt(int count, Iterate iterate)
{
    Stall stall(Tolerance);
    for (int k = 0; k < count; ++k) {
        double f = 0.0, optimality = 0.0;
        bool feasible = true;
        iterate(k, f, feasible, optimality);
        if (stall.Reached(f, feasible, optimality))
            return k;
    }
    return -1;
}

TEST(StallTest, ASearchStallsOnlyWhereNothingMoves)
{
    // Creeping along a kink: the objective falls by a hundred-millionth
    // each step, the dual residual stays.
    EXPECT_EQ(StalledAt(100, [](int k, double& f, bool&, double& optimality) {
                  f = 3800.0 - 4e-5 * k;
                  optimality = 7.0;
              }),
              StallIterations);
    // Creeping outside the rows: an objective that falls while the primal
    // residual stays is no progress.
    EXPECT_EQ(StalledAt(100, [](int k, double& f, bool& feasible, double& optimality) {
                  feasible = false;
                  f = 4757.0 - 0.1 * k;
                  optimality = 1e-6;
              }),
              StallIterations);
    // A residual that swings up and down again gains nothing.
    EXPECT_EQ(StalledAt(100, [](int k, double& f, bool&, double& optimality) {
                  f = 5995.0;
                  optimality = k % 2 == 0 ? 22.0 : 12.0;
              }),
              StallIterations);
    // Nor does one that comes back to below half of where it swung to.
    EXPECT_EQ(StalledAt(100, [](int k, double& f, bool&, double& optimality) {
                  f = k == 0 ? 6000.0 : 5900.0;
                  optimality = k == 0 ? 10.0 : k == 1 ? 22.0 : 10.5;
              }),
              StallIterations + 1);
    // Converging: the objective settles while the residual falls by a third
    // a step, past the tolerance, where nothing is left to gain.
    const int met = static_cast<int>(std::ceil(std::log(Tolerance / 10.0) / std::log(0.66)));
    EXPECT_EQ(StalledAt(100, [](int k, double& f, bool&, double& optimality) {
                  f = 2698.0;
                  optimality = 10.0 * std::pow(0.66, k);
              }),
              met + StallIterations - 1);
    // Descending by more than the share: never stalled.
    EXPECT_EQ(StalledAt(100, [](int k, double& f, bool&, double& optimality) {
                  f = 5000.0 - 0.01 * k;
                  optimality = 20.0;
              }),
              -1);
    // An infeasible first iterate below every feasible one sets no mark to beat.
    EXPECT_EQ(StalledAt(30, [](int k, double& f, bool& feasible, double& optimality) {
                  feasible = k > 0;
                  f = k == 0 ? 2748.0 : 2972.0 - k;
                  optimality = 20.0;
              }),
              -1);
}

} // namespace
