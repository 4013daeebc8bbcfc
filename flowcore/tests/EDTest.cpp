// Economic dispatch and the least-cost sharing of a bus's generation.
#include "DCOPFTestCases.h"

#include <gtest/gtest.h>

#include <string>

using namespace flowcore_test;

namespace {

// Costs 10 P + 0.05 P^2 and 12 P + 0.025 P^2 (MW): for 200 MW, equal
// incremental cost 18 at 80 and 120 MW, total 2920.
const char* const SharingSupply = "     1,'1 ',0,300,0,10,0.05\n"
                                  "     1,'2 ',0,300,0,12,0.025\n";

// Bus 1 (swing) with two generators, bus 2 with a load of loadMW.
RawCase SharedSwingCase(double loadMW)
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.0, 0.0, "'B1'"), BusLine(2, 1, loadMW, 0, 0, 0, 1.0, 0.0, "'B2'")};
    c.gens = {GenLine(1, "'1 '", 0, 7, 9999, -9999, 300, 0), GenLine(1, "'2 '", 0, 9, 9999, -9999, 300, 0)};
    c.branches = {RatedBranchLine(1, 2, 0.1, 0.0)};
    return c;
}

TEST(EDTest, TotalLoadIsDispatchedAtEqualIncrementalCost)
{
    // The market's generators with the sharing curves, on different buses.
    RawCase raw = ThreeBusMarket(0.0, 200.0);
    const std::string supply = "     1,'1 ',0,300,0,10,0.05\n     2,'1 ',0,300,0,12,0.025\n";
    auto net = ReadMarket(raw, supply);
    net->Gens()[1].Output.imag(0.25);
    net->ED();
    EXPECT_NEAR(net->Gens()[0].Output.real(), 0.8, 1e-7);
    EXPECT_NEAR(net->Gens()[1].Output.real(), 1.2, 1e-7);
    EXPECT_EQ(net->Gens()[1].Output.imag(), 0.25);
    EXPECT_NEAR(net->Buses()[1].GenSum.real(), 1.2, 1e-7);
}

TEST(EDTest, LoadBeyondCapacityIsReportedAndLeavesTheBusSums)
{
    auto net = ReadMarket(ThreeBusMarket(0.0, 700.0), ThreeBusSupply());
    for (Bus& bus : net->Buses())
        bus.SumGens();
    const std::complex<double> before = net->Buses()[1].GenSum;
    net->Gens()[1].Output = {2.0, 0.0};
    testing::internal::CaptureStderr();
    net->ED();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Requested generation cannot be distributed.\n"),
              std::string::npos);
    EXPECT_EQ(net->Buses()[1].GenSum, before);
}

TEST(EDTest, DistributeGensSharesABusAtLeastCost)
{
    auto net = ReadMarket(SharedSwingCase(200.0), SharingSupply);
    Bus& bus = net->Buses()[0];
    EXPECT_NEAR(bus.DistributeGens(2.0), 2920.0, 1e-6);
    EXPECT_NEAR(net->Gens()[0].Output.real(), 0.8, 1e-7);
    EXPECT_NEAR(net->Gens()[1].Output.real(), 1.2, 1e-7);
    EXPECT_NEAR(bus.GenSum.real(), 2.0, 1e-12);
    // Reactive outputs are never touched.
    EXPECT_EQ(net->Gens()[0].Output.imag(), 0.07);
    EXPECT_EQ(net->Gens()[1].Output.imag(), 0.09);
    // A bus without generators costs nothing.
    EXPECT_EQ(net->Buses()[1].DistributeGens(1.0), 0.0);
}

TEST(EDTest, DistributeGensBeyondTheLimitsIsReportedButSummed)
{
    auto net = ReadMarket(SharedSwingCase(200.0), SharingSupply);
    Bus& bus = net->Buses()[0];
    testing::internal::CaptureStderr();
    EXPECT_EQ(bus.DistributeGens(7.0), 0.0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Requested generation cannot be distributed.\n"),
              std::string::npos);
    // The generators keep the last evaluated shares, and the bus sums follow them.
    EXPECT_EQ(bus.GenSum.real(), net->Gens()[0].Output.real() + net->Gens()[1].Output.real());
}

TEST(EDTest, OneGeneratorTakesAnyGenerationAtItsCurve)
{
    auto net = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    Bus& bus = net->Buses()[1];
    EXPECT_NEAR(bus.DistributeGens(5.0), 20 * 500 + 0.01 * 500 * 500, 1e-9);
    EXPECT_EQ(net->Gens()[1].Output.real(), 5.0);
    EXPECT_EQ(bus.GenSum.real(), 5.0);
}

TEST(EDTest, PowerFlowSharesTheSwingGenerationAtLeastCostWhenCostsAreLoaded)
{
    auto net = ReadMarket(SharedSwingCase(200.0), SharingSupply);
    ASSERT_TRUE(net->CostPAvailable());
    net->NewtonRaphson();
    // A lossless line: the swing bus produces the 200 MW load.
    EXPECT_NEAR(net->Gens()[0].Output.real(), 0.8, 1e-4);
    EXPECT_NEAR(net->Gens()[1].Output.real(), 1.2, 1e-4);
    const double mc1 = 10 + 0.1 * net->Gens()[0].Output.real() * 100;
    const double mc2 = 12 + 0.05 * net->Gens()[1].Output.real() * 100;
    EXPECT_NEAR(mc1, mc2, 1e-6);
}

} // namespace
