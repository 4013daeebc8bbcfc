// Locational marginal prices on the three-bus market (see DCOPFTestCases.h).
//
// For busA = 1, busB = 3 the result is 1 + (lambda_3 - lambda_i) in the
// lossless triangle: X r1 is all ones, and X r2 = -s (2/3, 1/3) for buses 1
// and 2, s being the change of the optimal value per MVA of the 1-3 rating.
#include "DCOPFTestCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

using namespace flowcore_test;

namespace {

void ExpectPrices(const TNT::Array2D<double>& prices, double bus1, double bus2, double tolerance)
{
    ASSERT_EQ(prices.dim1(), 2);
    ASSERT_EQ(prices.dim2(), 2);
    EXPECT_EQ(prices[0][0], 1.0);
    EXPECT_EQ(prices[1][0], 2.0);
    EXPECT_NEAR(prices[0][1], bus1, tolerance);
    EXPECT_NEAR(prices[1][1], bus2, tolerance);
}

TEST(LMPTest, BindingLineSeparatesThePricesAsTheoryPredicts)
{
    auto net = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    // Cost -35.4 F + 0.18 F^2 around F = 60: s = -35.22 for a step of 1 MVA.
    ExpectPrices(net->LMPG(1, 3, 1.0), 1 + 2 * 35.22 / 3, 1 + 35.22 / 3, 1e-4);
    // A small step gives the prices 10.6, 22.4 and 34.2 at buses 1, 2, 3.
    ExpectPrices(net->LMPG(1, 3, 0.01), 1 + 34.2 - 10.6, 1 + 34.2 - 22.4, 1e-2);
    // The network is left in the state of the raised-rating solution.
    EXPECT_NEAR(net->Gens()[1].Output.real(), 1.2 - 0.03 * 0.01, 1e-6);
}

TEST(LMPTest, UnconstrainedLineGivesUniformPrices)
{
    auto net = ReadMarket(ThreeBusMarket(200.0), ThreeBusSupply());
    ExpectPrices(net->LMPG(1, 3, 1.0), 1.0, 1.0, 1e-6);
}

// Demand at buses 2 and 3 (benefits 30 D - 0.1 D^2, 40 D - 0.1 D^2) for a
// fixed 150 MW at bus 1; a rating of 80 on 1-3 binds at D2 = 60, D3 = 90 and
// the value -B(F) has slope -12 and curvature 3.6: s = -10.2 for a step of 1.
TEST(LMPTest, FlexibleDemandPricesFollowTheBindingLine)
{
    RawCase raw = ThreeBusMarket(80.0);
    raw.buses[1] = BusLine(2, 2, 10, 0, 0, 0, 1.0, 0.0, "'B2'");
    raw.gens[0] = GenLine(1, "'1 '", 150, 0, 9999, -9999, 300, 0);
    auto net = ReadMarket(raw, ThreeBusSupply(),
                          "2,'B2',0,300,0,30,-0.1\n"
                          "3,'B3',0,300,0,40,-0.1\n");
    for (Bus& bus : net->Buses())
        bus.SumGens();
    ExpectPrices(net->LMPD(1, 3, 1.0), 1 + 2 * 10.2 / 3, 1 + 10.2 / 3, 1e-3);
}

// Demands at buses 2 and 3 with the linear benefits 30 D and 40 D against
// 150 MW fixed at bus 1, over lines with losses. The 80 MVA rating of 1-3
// binds with both demands inside their ranges, so their marginal benefits
// are the buses' shadow prices lambda_2 = 30, lambda_3 = 40, and the price
// row of bus i is 1 + lambda_3 - lambda_i = 1 + mu PTDF_i (PTDF_i the share
// of an injection at i, taken out at 3, that flows over 1-3). The optimal
// value is linear in the rating, so every step gives the multiplier exactly,
// provided the second solve starts where the first did: its power flow puts
// the losses on the swing generation, which the second would take as fixed.
RawCase LossyDemandMarket(double rating13 = 80.0)
{
    RawCase raw = ThreeBusMarket(rating13, 100.0, 0.02);
    raw.buses[1] = BusLine(2, 1, 50, 0, 0, 0, 1.0, 0.0, "'B2'");
    raw.gens = {GenLine(1, "'1 '", 150, 0, 9999, -9999, 300, 0)};
    return raw;
}

const char* const LinearDemand = "2,'B2',0,300,0,30\n"
                                 "3,'B3',0,300,0,40\n";

TEST(LMPTest, FlexibleDemandPricesAreTheShadowPricesWhateverTheStep)
{
    for (double step : {1.0, 0.1}) {
        auto net = ReadMarket(LossyDemandMarket(), "", LinearDemand);
        const TNT::Array2D<double> prices = net->LMPD(1, 3, step);
        ASSERT_EQ(prices.dim1(), 2) << step;
        // The shadow prices, from the optimum and the distribution factors.
        const double d2 = net->GetLoad(2, "'B2'").real(), d3 = net->GetLoad(3, "'B3'").real();
        ASSERT_TRUE(d2 > 1.0 && d2 < 299.0 && d3 > 1.0 && d3 < 299.0) << step;
        ASSERT_TRUE(net->Df());
        const TNT::Array2D<double>& df = net->DF(); // branch 1-3, buses 2 and 3
        const double ptdf1 = -df[1][1], ptdf2 = df[1][0] - df[1][1];
        const double mu = (40.0 - 30.0) / ptdf2;
        EXPECT_EQ(prices[0][0], 1.0);
        EXPECT_EQ(prices[1][0], 2.0);
        EXPECT_NEAR(prices[0][1], 1 + mu * ptdf1, 1e-3) << step;
        EXPECT_NEAR(prices[1][1], 1 + mu * ptdf2, 1e-3) << step;
    }
}

// Each call ends in the state of its raised-rating solution, whose power
// flow put the line losses on the swing generation; the next call takes
// that generation as fixed. On the demand market of tests/data (bus 1's 150
// MW as read, demand benefits 30 D - 0.1 D^2 at bus 2 and 40 D - 0.1 D^2 at
// bus 3, line 1-3 rated 80 MVA) a fixed generation G gives s = 259.8 - 1.8 G
// for a step of 1 MVA and the prices 1 - 2 s / 3 at bus 1, 1 - s / 3 at bus
// 2: G = 150 for the first call, 151.17 with the losses for the second.
TEST(LMPTest, ASecondCallTakesTheFirstCallsGenerationAsFixed)
{
    std::string path = TestDataFile("demand-market.raw");
    Net net(path);
    std::ifstream demand(TestDataFile("demand-market.dmd"));
    net.ReadDemand(demand);
    const TNT::Array2D<double> first = net.LMPD(1, 3, 1.0).copy();
    const double generation = net.GetGen(1, "'1 '").real();
    const TNT::Array2D<double> second = net.LMPD(1, 3, 1.0).copy();
    ExpectPrices(first, 7.8, 4.4, 1e-4);
    EXPECT_NEAR(generation, 151.1717, 1e-4);
    ExpectPrices(second, 9.2061, 5.1030, 1e-4);
    const double s = 259.8 - 1.8 * generation;
    ExpectPrices(second, 1 - 2 * s / 3, 1 - s / 3, 1e-6);
}

// Both free, demand at bus 3 only (40 D - 0.1 D^2): the 60 MVA line binds at
// P1 = D = 90, P2 = 0; the value -45 F + 0.2475 F^2 gives s = -15.0525.
TEST(LMPTest, FlexibleGenerationAndDemandPricesFollowTheBindingLine)
{
    auto net = ReadMarket(ThreeBusMarket(), ThreeBusSupply(), "3,'B3',0,300,0,40,-0.1\n");
    ExpectPrices(net->LMPGD(1, 3, 1.0), 1 + 2 * 15.0525 / 3, 1 + 15.0525 / 3, 1e-3);
}

TEST(LMPTest, ParallelBranchesAreRaisedTogetherWhicheverWayStored)
{
    RawCase raw = ThreeBusMarket();
    raw.branches[1] = RatedBranchLine(1, 3, 0.2, 30.0);
    raw.branches.push_back(RatedBranchLine(3, 1, 0.2, 30.0, "'2 '"));
    auto net = ReadMarket(raw, ThreeBusSupply());
    // Both ratings rise by 1: the 1-3 corridor gains 2 MVA, P1 = 36 and s = -70.08.
    ExpectPrices(net->LMPG(1, 3, 1.0), 1 + 2 * 70.08 / 3, 1 + 70.08 / 3, 1e-3);
    EXPECT_NEAR(net->DCOPF(), 2853.0, 1e-5);

    // LMPGD raises the first only: the second still binds at 30 MVA, the
    // corridor stays at 60 and the value does not move (s = 0).
    auto flexible = ReadMarket(raw, ThreeBusSupply(), "3,'B3',0,300,0,40,-0.1\n");
    ExpectPrices(flexible->LMPGD(1, 3, 1.0), 1.0, 1.0, 1e-6);
}

TEST(LMPTest, RefusedCallsGiveEmptyPricesAndKeepTheRatings)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double rating13, load3;
        int busA, busB;
        double step;
        bool allThree; // with flexible demand the 700 MW load is no failure
    } cases[] = {
        {"zero step", 60, 150, 1, 3, 0.0, true},
        {"non-finite step", 60, 150, 1, 3, nan, true},
        {"unknown busB", 60, 150, 1, 99, 1.0, true},
        {"unknown busA", 60, 150, 99, 3, 1.0, true},
        {"not adjacent", 60, 150, 1, 4, 1.0, true},
        {"unrated branch", 0, 150, 1, 3, 1.0, true},
        {"rating brought to 0", 60, 150, 1, 3, -60.0, true},
        {"failed optimal power flow", 60, 700, 1, 3, 1.0, false},
    };
    for (const Case& c : cases) {
        RawCase raw = ThreeBusMarket(c.rating13, c.load3);
        raw.buses.push_back(BusLine(4, 1, 0, 0, 0, 0, 1.0, 0.0, "'B4'"));
        raw.branches.push_back(RatedBranchLine(3, 4, 0.1, 0.0));
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        auto net = ReadMarket(raw, ThreeBusSupply());
        EXPECT_EQ(net->LMPG(c.busA, c.busB, c.step).dim1(), 0) << c.what;
        if (c.rating13 == 60 && c.load3 == 150) {
            EXPECT_NEAR(net->DCOPF(), 2853.0, 1e-5) << c.what; // the rating is as before
        }
        if (c.allThree) {
            EXPECT_EQ(net->LMPD(c.busA, c.busB, c.step).dim1(), 0) << c.what;
            EXPECT_EQ(net->LMPGD(c.busA, c.busB, c.step).dim1(), 0) << c.what;
        }
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
}

// Each price function gives the empty result when its optimal power flow
// finds no solution before the step or after it: in every case 1-3 must
// carry at least 50 MW, and the step raises its rating to that or lowers it
// from there.
TEST(LMPTest, FailedOptimalPowerFlowGivesEmptyPrices)
{
    using Prices = const TNT::Array2D<double>& (Net::*)(int, int, double);
    struct Case {
        const char* what;
        Prices prices;
        RawCase raw;
        std::string supply, demand;
        double step;
    } cases[] = {
        {"LMPG before", &Net::LMPG, ThreeBusMarket(40.0), ThreeBusSupply(), "", 20.0},
        {"LMPG after", &Net::LMPG, ThreeBusMarket(), ThreeBusSupply(), "", -20.0},
        {"LMPD before", &Net::LMPD, LossyDemandMarket(40.0), "", LinearDemand, 40.0},
        {"LMPD after", &Net::LMPD, LossyDemandMarket(), "", LinearDemand, -35.0},
        {"LMPGD before", &Net::LMPGD, ThreeBusMarket(40.0), ThreeBusSupply(), "3,'B3',150,300,0,40\n", 20.0},
        {"LMPGD after", &Net::LMPGD, ThreeBusMarket(), ThreeBusSupply(), "3,'B3',150,300,0,40\n", -20.0},
    };
    for (const Case& c : cases) {
        auto net = ReadMarket(c.raw, c.supply, c.demand);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int rows = (net.get()->*c.prices)(1, 3, c.step).dim1();
        const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(rows, 0) << c.what;
        EXPECT_NE(out.find("solution"), std::string::npos) << c.what;
    }
}

TEST(LMPTest, ZeroStepRunsNoOptimalPowerFlow)
{
    auto net = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    const std::complex<double> before = net->Gens()[1].Output;
    net->LMPG(1, 3, 0.0);
    EXPECT_EQ(net->Gens()[1].Output, before);
}

// The optimal power flows solve with a bus that nothing joins, but the prices'
// reduced susceptance matrix is singular: no prices, and a word why.
TEST(LMPTest, DCModelThatCannotBeSolvedGivesNoPricesAndSaysWhy)
{
    RawCase raw = ThreeBusMarket();
    raw.buses.push_back(BusLine(4, 1));
    auto net = ReadMarket(raw, ThreeBusSupply());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const TNT::Array2D<double>& prices = net->LMPG(1, 3, 1.0);
    const std::string error = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(prices.dim1(), 0);
    EXPECT_NE(error.find("Singular B reduced\n"), std::string::npos) << error;
}

} // namespace
