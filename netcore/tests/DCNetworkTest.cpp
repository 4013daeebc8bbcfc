// The DC model on a fixture worked by hand: swing bus 0 and buses 1, 2; a
// line 0-1 (X 0.1), a transformer 1-2 (X 0.2, ratio 1.25), a shifter 0-2
// (X 0.05, 0.1 rad), bus 2 with a shunt conductance of 0.1 pu; withdrawals
// 0.5 and 0.3 pu at buses 1 and 2.
//   b = 10, 4, 20;  Bred = | 14 -4 ; -4 24 |,  Bred^-1 = | 24 4 ; 4 14 | / 320
//   C = (-2, 0, 2.1);  theta = Bred^-1 (-0.5, -2.4) = (-0.0675, -0.11125)
//   F = 0.675, 0.175, 0.225
#include "DCNetwork.h"
#include "DCPowerFlow.h"
#include "DCPrices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each branch reads from, to, X, ratio, shift in radians, in service; the susceptance is 1/(X t),
// with a ratio of 0 giving plain 1/X: 1/0.1 = 10, 1/(0.2 * 1.25) = 4, 1/0.05 = 20. The last
// argument gives each bus's shunt.
DCNetwork Fixture(bool transformerInService = true)
{
    return DCNetwork(3,
                     {{0, 1, 0.1, 0.0, 0.0, true},
                      {1, 2, 0.2, 1.25, 0.0, transformerInService},
                      {0, 2, 0.05, 1.0, 0.1, true}},
                     {0.0, 0.0, 0.1});
}

// Bus 0's entry belongs to the swing bus and does not enter the reduced system, which solves Bred
// theta = -(withdrawal + C) over buses 1 and 2, for example -(0.3 + 2.1) = -2.4 at bus 2.
const std::vector<double> Withdrawal = {0.7, 0.5, 0.3};

// A failed solve fails the test without stopping it, and the angles come back as they stand.
std::vector<double> Angles(const DCNetwork& net)
{
    std::vector<double> angles;
    EXPECT_TRUE(DCAngles(net, Withdrawal, angles).Solved());
    return angles;
}

std::vector<double> PriceColumn(const DCNetwork& net, int a, int r, double mu)
{
    std::vector<double> v;
    EXPECT_TRUE(DCPriceColumn(net, a, r, mu, v).Solved());
    return v;
}

TEST(DCNetwork, SusceptancesShiftsAndShuntsAsWorkedByHand)
{
    const DCNetwork net = Fixture();
    EXPECT_DOUBLE_EQ(net.Susceptance(0), 10.0);
    EXPECT_DOUBLE_EQ(net.Susceptance(1), 4.0);
    EXPECT_DOUBLE_EQ(net.Susceptance(2), 20.0);
    // The shifter's 0.1 rad at b 20 gives a shift flow of -2. Bus 0 sees -2 as a constant
    // withdrawal, and bus 2 sees 2 plus its 0.1 shunt, which is 2.1.
    EXPECT_DOUBLE_EQ(net.ShiftFlow(2), -2.0);
    EXPECT_DOUBLE_EQ(net.ConstantWithdrawal(0), -2.0);
    EXPECT_DOUBLE_EQ(net.ConstantWithdrawal(1), 0.0);
    EXPECT_DOUBLE_EQ(net.ConstantWithdrawal(2), 2.1);
    // Each diagonal sums the susceptances at its bus, for example 10 + 20 = 30 at bus 0, and each
    // off-diagonal is the negated susceptance between the two buses; the shunt stays out of B'.
    const double expected[3][3] = {{30, -10, -20}, {-10, 14, -4}, {-20, -4, 24}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(net.At(i, j), expected[i][j]) << i << ", " << j;
}

TEST(DCNetwork, FlowsBalanceEveryBus)
{
    const DCNetwork net = Fixture();
    const std::vector<double> theta = Angles(net);
    ASSERT_EQ(theta.size(), 3u);
    EXPECT_EQ(theta[0], 0.0);
    EXPECT_NEAR(theta[1], -0.0675, 1e-15);
    EXPECT_NEAR(theta[2], -0.11125, 1e-15);
    // Flow is b times the angle difference plus the shift flow: 10 * 0.0675 = 0.675, 4 * (0.11125
    // - 0.0675) = 0.175, and 20 * 0.11125 - 2 = 0.225.
    const std::vector<double> flows = DCBranchFlows(net, theta);
    EXPECT_NEAR(flows[0], 0.675, 1e-14);
    EXPECT_NEAR(flows[1], 0.175, 1e-14);
    EXPECT_NEAR(flows[2], 0.225, 1e-14);
    // Into bus 1: its withdrawal; into bus 2: its withdrawal and its shunt.
    EXPECT_NEAR(flows[0] - flows[1], 0.5, 1e-14);
    EXPECT_NEAR(flows[1] + flows[2], 0.3 + 0.1, 1e-14);
}

TEST(DCNetwork, DistributionFactorsAsWorkedByHand)
{
    const DCNetwork net = Fixture();
    // There is one row per branch and one column per non-swing bus, and the rows start at zero
    // because the factors are added into them. Column 0 is the flow per unit withdrawn at bus 1:
    // theta = -(24, 4) / 320 gives 0.75, -0.25 and 0.25.
    std::vector<std::vector<double>> df(3, std::vector<double>(2, 0.0));
    ASSERT_TRUE(AddDistributionFactors(net, [&](int k) { return df[k].data(); }).Solved());
    const double expected[3][2] = {{0.75, 0.125}, {-0.25, 0.125}, {0.25, 0.875}};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(df[k][c], expected[k][c], 1e-15) << k << ", " << c;
}

TEST(DCNetwork, OutOfServiceBranchCarriesNothing)
{
    // With the transformer out, the line alone feeds bus 1's 0.5, and the shifter carries bus 2's
    // 0.3 plus its 0.1 shunt, which is 0.4.
    const DCNetwork net = Fixture(false);
    EXPECT_FALSE(net.Carries(1));
    EXPECT_EQ(net.Susceptance(1), 0.0);
    EXPECT_EQ(net.At(1, 2), 0.0);
    const std::vector<double> flows = DCBranchFlows(net, Angles(net));
    EXPECT_EQ(flows[1], 0.0);
    EXPECT_NEAR(flows[0], 0.5, 1e-14);
    EXPECT_NEAR(flows[2], 0.4, 1e-14);
}

TEST(DCNetwork, PriceColumnIsOneWithoutAPriceTerm)
{
    const DCNetwork net = Fixture();
    // With mu at 0 the right side is -B'[., r], and since every row of B' sums to zero, a column
    // of ones solves it. Around reference 0: Bred (1, 1) = (14 - 4, -4 + 24) = (10, 20).
    for (int r = 0; r < 3; ++r) {
        const std::vector<double> v = PriceColumn(net, (r + 1) % 3, r, 0.0);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_NEAR(v[0], 1.0, 1e-14) << r;
        EXPECT_NEAR(v[1], 1.0, 1e-14) << r;
    }
    // With mu: Bred v = -B'[., 0] + B'[1][0] mu e_1 around reference 0.
    const std::vector<double> v = PriceColumn(net, 1, 0, 2.0);
    // The price term adds B'[1][0] mu = -10 * 2 to bus 1's side, giving r1 = -10, which is then
    // solved through Bred^-1.
    const double r1 = 10.0 - 10.0 * 2.0, r2 = 20.0;
    EXPECT_NEAR(v[0], (24 * r1 + 4 * r2) / 320.0, 1e-14);
    EXPECT_NEAR(v[1], (4 * r1 + 14 * r2) / 320.0, 1e-14);
}

} // namespace
