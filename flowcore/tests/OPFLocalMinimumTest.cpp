// The second-order test of an optimal power flow's answer, at a point chosen by hand.
#include "DCOPFProblem.h"
#include "DCOPFTestCases.h"
#include "OPFLocalMinimum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace flowcore_test;

namespace {

// The three-bus market's units share its 150 MW equally, 75 MW each, on the
// equal concave curves 10 P - 0.001 P^2: a shift of output from one to the
// other lowers the cost to second order. It moves the flow on 1-3, 75 MW
// there (bus 2's angle 0, bus 3's -0.075 rad), so only a rating that binds
// (75 MVA) holds it; one that does not (200 MVA) leaves the shift free, as
// no rating does.
TEST(OPFLocalMinimumTest, OnlyABindingRatingHoldsTheShiftThatLowersTheCost)
{
    struct Case {
        double rating; // MVA on 1-3, 0 for none
        bool holds;
    } cases[] = {{0.0, false}, {200.0, false}, {75.0, true}};
    for (const Case& c : cases) {
        auto net = ReadMarket(ThreeBusMarket(c.rating), "1,'1 ',0,300,0,10,-0.001\n2,'1 ',0,300,0,10,-0.001\n");
        for (Bus& bus : net->Buses())
            bus.SumGens();
        // The market's branches as the buses hold them, 1-2, 1-3 and 2-3.
        std::vector<Branch> branches{*net->Buses()[0].BranchPtrs[0], *net->Buses()[0].BranchPtrs[1],
                                     *net->Buses()[1].BranchPtrs[1]};
        OPFProblem p = BuildProblem(net->Buses(), branches, std::vector<double>(branches.size(), 0.0), net->PBase(),
                                    FreeSide::Generation);
        std::vector<double> x(p.nvar, 0.0), h(p.nvar, 0.0);
        x[p.generation] = x[p.generation + 1] = 0.75;
        x[p.angle + 2] = -0.075;
        h[p.generation] = h[p.generation + 1] = 100.0 * 100.0 * -0.002;
        const std::vector<double> a = p.Dense();
        for (int r = 0; r < p.n; ++r) {
            double row = 0.0;
            for (int j = 0; j < p.nvar; ++j)
                row += a[static_cast<size_t>(r) * p.nvar + j] * x[j];
            ASSERT_NEAR(row, p.b[r], 1e-12) << "balance of bus " << r;
        }
        std::vector<double> direction;
        EXPECT_EQ(SecondOrderHolds(p, x, h, &direction), c.holds) << c.rating;
        if (c.holds)
            continue;
        // The shift keeps the sum, and its angles every balance.
        EXPECT_NEAR(direction[p.generation] + direction[p.generation + 1], 0.0, 1e-9) << c.rating;
        for (int r = 0; r < p.n; ++r) {
            double row = 0.0;
            for (int j = 0; j < p.nvar; ++j)
                row += a[static_cast<size_t>(r) * p.nvar + j] * direction[j];
            EXPECT_NEAR(row, 0.0, 1e-12) << "balance of bus " << r << ", " << c.rating;
        }
        EXPECT_GT(std::fabs(direction[p.generation]), 0.1) << c.rating;
    }
}

// Without a rating, a concave unit (h = -20 per unit) beside one of h = 0,
// 10 or 40: the shift between them lowers the cost to second order unless
// the other's curvature outweighs it (-20 + 40 > 0).
TEST(OPFLocalMinimumTest, AConcaveUnitBesideAnotherFailsUnlessItsCurvatureOutweighs)
{
    auto net = ReadMarket(ThreeBusMarket(0.0), "1,'1 ',0,300,0,10,-0.001\n2,'1 ',0,300,0,10,-0.001\n");
    for (Bus& bus : net->Buses())
        bus.SumGens();
    std::vector<Branch> branches{*net->Buses()[0].BranchPtrs[0], *net->Buses()[0].BranchPtrs[1],
                                 *net->Buses()[1].BranchPtrs[1]};
    OPFProblem p = BuildProblem(net->Buses(), branches, std::vector<double>(branches.size(), 0.0), net->PBase(),
                                FreeSide::Generation);
    std::vector<double> x(p.nvar, 0.0);
    x[p.generation] = x[p.generation + 1] = 0.75;
    x[p.angle + 2] = -0.075;
    for (const auto& [other, holds] : {std::pair<double, bool>{0.0, false}, {10.0, false}, {40.0, true}}) {
        std::vector<double> h(p.nvar, 0.0);
        h[p.generation] = -20.0;
        h[p.generation + 1] = other;
        EXPECT_EQ(SecondOrderHolds(p, x, h), holds) << other;
    }
}

} // namespace
