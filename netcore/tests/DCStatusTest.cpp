// The DC studies refuse what they cannot solve to a trusted result, on small
// fixtures (swing bus 0):
//   zero X       0-1 X 0.1, 1-2 X 0 (R alone would not matter)
//   tiny X       the same with X 1e-320: 1/X overflows to inf
//   parallel     0-1, then 1-2 twice with X 1e-308: each 1/X is finite,
//                their sum in B' is not
//   wide range   chain 0-1-2-3 of X 1e-307, 1e307 and 1.7e308: every entry
//                of B' finite, the condition estimate not a number
//   singular     ring 0-1, 1-2 X 0.1 and 2-0 X -0.2, radial 2-3 X 0.1:
//                Bred = | 20 -10 0 ; -10 15 -10 ; 0 -10 10 |, det 0 in exact
//                arithmetic, a pivot of rounding size in floating point
//   isolated     bus 2 without a branch in service: a zero pivot
//   beyond range 0-2 X -1e-250, 0-1 X 1e-232, 1-2 X 1 and 0-3-1 of X -1e78,
//                1e78: every entry of B' finite, the condition estimate
//                passing, but bus 3's angle near 5e387 in exact arithmetic:
//                the solves give inf and NaN, though not in the factors of
//                0-2: listed first, it shows that every row of them is checked
#include "DCNetwork.h"
#include "DCPowerFlow.h"
#include "DCPrices.h"
#include "DCStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Refused {
    const char* what;
    DCNetwork network;
    DCStatus::Kind kind;
    int branch;
};

std::vector<Refused> Fixtures()
{
    const std::vector<double> noShunts(4, 0.0);
    return {
        {"zero X", DCNetwork(3, {{0, 1, 0.1}, {1, 2, 0.0}}, noShunts), DCStatus::Kind::UnusableBranch, 1},
        {"tiny X", DCNetwork(3, {{0, 1, 0.1}, {1, 2, 1e-320}}, noShunts), DCStatus::Kind::UnusableBranch, 1},
        {"parallel tiny X", DCNetwork(3, {{0, 1, 0.1}, {1, 2, 1e-308}, {1, 2, 1e-308}}, noShunts),
         DCStatus::Kind::OverflowingSum, 2},
        {"wide range", DCNetwork(4, {{0, 1, 1e-307}, {1, 2, 1e307}, {2, 3, 1.7e308}}, noShunts),
         DCStatus::Kind::IllConditioned, -1},
        {"singular ring", DCNetwork(4, {{0, 1, 0.1}, {1, 2, 0.1}, {2, 0, -0.2}, {2, 3, 0.1}}, noShunts),
         DCStatus::Kind::IllConditioned, -1},
        {"isolated bus",
         DCNetwork(3, {{0, 1, 0.1}, {1, 2, 0.1, 1.0, 0.0, false}}, noShunts), DCStatus::Kind::Singular, -1},
        {"beyond range",
         DCNetwork(4, {{0, 2, -1e-250}, {0, 1, 1e-232}, {1, 2, 1.0}, {0, 3, -1e78}, {3, 1, 1e78}}, noShunts),
         DCStatus::Kind::NotFinite, -1},
    };
}

void ExpectRefused(const Refused& fixture, const DCStatus& status, const char* study)
{
    EXPECT_EQ(status.kind, fixture.kind) << fixture.what << ", " << study;
    EXPECT_EQ(status.branch, fixture.branch) << fixture.what << ", " << study;
    if (fixture.kind == DCStatus::Kind::IllConditioned) { // below epsilon or not a number
        EXPECT_FALSE(status.value >= std::numeric_limits<double>::epsilon()) << fixture.what;
    }
}

TEST(DCStatus, EveryStudyRefusesWhatItCannotSolve)
{
    for (const Refused& fixture : Fixtures()) {
        const DCNetwork& net = fixture.network;
        const int n = net.Buses();
        std::vector<double> angles(1, 7.0);
        ExpectRefused(fixture, DCAngles(net, std::vector<double>(n, 0.5), angles), "angles");
        EXPECT_TRUE(angles.empty()) << fixture.what;

        std::vector<std::vector<double>> df(net.Branches(), std::vector<double>(n - 1, 0.0));
        ExpectRefused(fixture, AddDistributionFactors(net, [&](int k) { return df[k].data(); }), "factors");
        for (const std::vector<double>& row : df)
            for (double factor : row)
                EXPECT_EQ(factor, 0.0) << fixture.what;

        std::vector<double> prices(1, 7.0);
        ExpectRefused(fixture, DCPriceColumn(net, 1, 0, 1.0, prices), "prices");
        EXPECT_TRUE(prices.empty()) << fixture.what;
    }
}

// Angles refused wherever the value not finite lies, inf or NaN: buses 1 and
// 2 each tied to the swing bus, one of them by X 1000 and withdrawing 1e306
// (its angle -1e309 overflows); a chain 0-1-2 of X 1000 with withdrawals
// -1e306 and 1e306 (angles 0 and -1e309 in exact arithmetic, NaN from the
// solve's inf - inf). Such a solve refuses itself alone.
TEST(DCStatus, AnglesAreRefusedWhereverOneIsNotFinite)
{
    struct Case {
        const char* what;
        std::vector<DCBranch> branches;
        std::vector<double> withdrawal;
    };
    const Case cases[] = {
        {"-inf at bus 1", {{0, 1, 1000.0}, {0, 2, 0.1}}, {0.0, 1e306, 0.5}},
        {"-inf at bus 2", {{0, 1, 0.1}, {0, 2, 1000.0}}, {0.0, 0.5, 1e306}},
        {"NaN", {{0, 1, 1000.0}, {1, 2, 1000.0}}, {0.0, -1e306, 1e306}},
    };
    for (const Case& c : cases) {
        const DCNetwork net(3, c.branches, {0.0, 0.0, 0.0});
        std::vector<double> angles(1, 7.0);
        const DCStatus status = DCAngles(net, c.withdrawal, angles);
        EXPECT_EQ(status.kind, DCStatus::Kind::NotFinite) << c.what;
        EXPECT_TRUE(angles.empty()) << c.what;
        EXPECT_EQ(DCStatusText(status, 1, 2, "'1 '"), "Singular to working precision: B reduced, solution not finite")
            << c.what;

        // One solver's factors serve the next withdrawals as if fresh.
        DCAngleSolver solver(net);
        EXPECT_EQ(solver.Angles(c.withdrawal, angles).kind, DCStatus::Kind::NotFinite) << c.what;
        const std::vector<double> finite{0.0, 0.5, -0.25};
        std::vector<double> fresh;
        ASSERT_TRUE(DCAngles(net, finite, fresh).Solved()) << c.what;
        EXPECT_TRUE(solver.Angles(finite, angles).Solved()) << c.what;
        EXPECT_EQ(angles, fresh) << c.what;
    }
}

TEST(DCStatus, RingWhoseReactancesSumToZeroIsRefusedWhateverTheRounding)
{
    for (const double x : {0.1, 0.3, 0.7, 0.03, 1.0 / 3.0})
        for (const bool radial : {false, true}) {
            std::vector<DCBranch> branches{{0, 1, x}, {1, 2, x}, {2, 0, -2 * x}};
            if (radial)
                branches.push_back({2, 3, 0.1});
            const DCNetwork net(radial ? 4 : 3, branches, {});
            std::vector<double> angles;
            const DCStatus status = DCAngles(net, std::vector<double>(net.Buses(), 0.2), angles);
            EXPECT_TRUE(status.kind == DCStatus::Kind::Singular || status.kind == DCStatus::Kind::IllConditioned)
                << "X " << x << (radial ? " with" : " without") << " the radial line";
        }
}

TEST(DCStatus, UnusableBranchIsLeftOutAndNamedWithItsReactanceTimesRatio)
{
    const DCNetwork net(3, {{0, 1, 0.1}, {1, 2, 0.0}, {0, 2, 1e-320, 2.0}}, {0.0, 0.0, 0.0});
    EXPECT_EQ(net.Susceptance(1), 0.0);
    EXPECT_EQ(net.At(1, 2), 0.0);
    EXPECT_EQ(net.At(2, 2), 0.0);
    const DCStatus status = net.BranchStatus();
    EXPECT_EQ(status.kind, DCStatus::Kind::UnusableBranch);
    EXPECT_EQ(status.branch, 1);
    EXPECT_EQ(status.value, 0.0);
    EXPECT_EQ(net.ReactanceTimesRatio(2), 2e-320);
    EXPECT_TRUE(DCNetwork(2, {{0, 1, 0.1}}, {0.0, 0.0}).BranchStatus().Solved());
    // Out of service, it needs no susceptance.
    EXPECT_TRUE(DCNetwork(2, {{0, 1, 0.1}, {0, 1, 0.0, 1.0, 0.0, false}}, {0.0, 0.0}).BranchStatus().Solved());
}

// A branch whose 1/(X t) would take an entry of B' past the largest double is
// left out like one without a finite susceptance, and named with its 1/(X t):
// a second parallel circuit (off-diagonal and diagonal sums), a second branch
// meeting the first at its from bus or at its to bus (that diagonal sum
// only), and a second parallel circuit whose diagonal sums the branches of
// X -1e-308 at either end keep finite (the off-diagonal sum only). In each,
// the last branch is the one left out, the one before it in B'.
TEST(DCStatus, BranchOverflowingASumIsLeftOutAndNamedWithItsSusceptance)
{
    struct Case {
        const char* what;
        std::vector<DCBranch> branches;
        const char* text; // buses numbered from 1
    };
    const Case cases[] = {
        {"parallel", {{0, 1, 0.1}, {1, 2, 1e-308}, {1, 2, 1e-308}},
         "No finite DC susceptance sum with the branch from bus 2 to bus 3 (circuit '1 '): 1/(X t) = 1e+308"},
        {"meeting at the from bus", {{0, 1, 0.1}, {1, 2, 1e-308}, {1, 0, 1e-308}},
         "No finite DC susceptance sum with the branch from bus 2 to bus 1 (circuit '1 '): 1/(X t) = 1e+308"},
        {"meeting at the to bus", {{0, 1, 0.1}, {1, 2, 1e-308}, {0, 2, 1e-308}},
         "No finite DC susceptance sum with the branch from bus 1 to bus 3 (circuit '1 '): 1/(X t) = 1e+308"},
        {"parallel off the diagonal", {{1, 0, -1e-308}, {2, 3, -1e-308}, {1, 2, 1e-308}, {1, 2, 1e-308}},
         "No finite DC susceptance sum with the branch from bus 2 to bus 3 (circuit '1 '): 1/(X t) = 1e+308"},
    };
    for (const Case& c : cases) {
        const DCNetwork net(4, c.branches, {0.0, 0.0, 0.0, 0.0});
        const DCStatus status = net.BranchStatus();
        const int k = net.Branches() - 1;
        EXPECT_EQ(status.kind, DCStatus::Kind::OverflowingSum) << c.what;
        EXPECT_EQ(status.branch, k) << c.what;
        EXPECT_EQ(status.value, 1e308) << c.what;
        EXPECT_EQ(DCStatusText(status, net.Branch(k).From + 1, net.Branch(k).To + 1, "'1 '"), c.text) << c.what;
        EXPECT_EQ(net.Susceptance(k), 0.0) << c.what;
        EXPECT_EQ(net.Susceptance(k - 1), 1e308) << c.what;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_TRUE(std::isfinite(net.At(i, j))) << c.what << " " << i << ", " << j;
    }
    // The first branch left out is named, whatever the reason.
    const DCNetwork both(3, {{0, 1, 1e-308}, {0, 1, 1e-308}, {1, 2, 0.0}}, {0.0, 0.0, 0.0});
    EXPECT_EQ(both.BranchStatus().kind, DCStatus::Kind::OverflowingSum);
    EXPECT_EQ(both.BranchStatus().branch, 1);
    const DCNetwork zeroFirst(3, {{1, 2, 0.0}, {0, 1, 1e-308}, {0, 1, 1e-308}}, {0.0, 0.0, 0.0});
    EXPECT_EQ(zeroFirst.BranchStatus().kind, DCStatus::Kind::UnusableBranch);
    EXPECT_EQ(zeroFirst.BranchStatus().branch, 0);
}

TEST(DCStatus, MessagesNameTheBranchOrTheEstimate)
{
    struct Case {
        DCStatus status;
        const char* text;
    };
    const Case cases[] = {
        {{DCStatus::Kind::UnusableBranch, 3, 0.0},
         "No finite DC susceptance 1/(X t) for the branch from bus 101 to bus 102 (circuit '1 '): X t = 0"},
        {{DCStatus::Kind::UnusableBranch, 3, 1e-320},
         "No finite DC susceptance 1/(X t) for the branch from bus 101 to bus 102 (circuit '1 '): X t = "
         "9.99989e-321"},
        {{DCStatus::Kind::OverflowingSum, 3, 1e308},
         "No finite DC susceptance sum with the branch from bus 101 to bus 102 (circuit '1 '): 1/(X t) = 1e+308"},
        {{DCStatus::Kind::Singular}, "Singular B reduced"},
        {{DCStatus::Kind::IllConditioned, -1, 1.5e-17},
         "Singular to working precision: B reduced, reciprocal condition 1.5e-17"},
        {{DCStatus::Kind::IllConditioned, -1, std::numeric_limits<double>::quiet_NaN()},
         "Singular to working precision: B reduced, reciprocal condition not a number"},
        {{DCStatus::Kind::IllConditioned, -1, -std::numeric_limits<double>::quiet_NaN()},
         "Singular to working precision: B reduced, reciprocal condition not a number"},
        {{DCStatus::Kind::NotFinite}, "Singular to working precision: B reduced, solution not finite"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DCStatusText(c.status, 101, 102, "'1 '"), c.text);
}

TEST(DCStatus, WellConditionedNetworkSolves)
{
    // The singular ring's reactances made regular: -0.2 becomes -0.25.
    const DCNetwork net(4, {{0, 1, 0.1}, {1, 2, 0.1}, {2, 0, -0.25}, {2, 3, 0.1}}, {0.0, 0.0, 0.0, 0.0});
    std::vector<double> angles;
    EXPECT_TRUE(DCAngles(net, {0.0, 0.0, 0.0, 0.2}, angles).Solved());
    const std::vector<double> flows = DCBranchFlows(net, angles);
    EXPECT_NEAR(flows[3], 0.2, 1e-12);
}

} // namespace
