// What the optimal power flows model: only in-service generators dispatch,
// and the balance is the lossless DC flow of the in-service branches.
#include "DCOPFTestCases.h"

#include <gtest/gtest.h>

#include <string>

using namespace flowcore_test;

namespace {

// The generator line taken out of service (STAT 0).
std::string OutOfService(std::string line)
{
    const std::string inService = ",1,100.0,";
    line.replace(line.rfind(inService), inService.size(), ",0,100.0,");
    return line;
}

// The market with two idle units: one beside the swing generator, one at
// the load bus, both cheap at the margin, with a large constant term and a
// minimum output of 115 MW.
std::unique_ptr<Net> MarketWithIdleUnits(double rating13 = 60.0)
{
    RawCase raw = ThreeBusMarket(rating13);
    raw.gens.insert(raw.gens.begin() + 1, OutOfService(GenLine(1, "'2 '", 115, 0, 9999, -9999, 300, 115)));
    raw.gens.push_back(OutOfService(GenLine(3, "'1 '", 115, 0, 9999, -9999, 300, 115)));
    const std::string supply = std::string(ThreeBusSupply()) + "     1,'2 ',115,300,3500,1,0.001\n"
                                                               "     3,'1 ',115,300,3500,1,0.001\n";
    return ReadMarket(raw, supply);
}

TEST(OPFModelTest, OutOfServiceGeneratorsTakeNoShareBoundOrCost)
{
    auto idle = MarketWithIdleUnits();
    auto plain = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    ASSERT_EQ(idle->Gens().size(), 4u);
    const Generator& idleUnit = idle->Gens()[1];
    ASSERT_EQ(idleUnit.STAT(), 0);

    // Dispatch and production cost.
    idle->ED();
    plain->ED();
    EXPECT_NEAR(idle->Gens()[0].Output.real(), plain->Gens()[0].Output.real(), 1e-12);
    EXPECT_NEAR(idle->Gens()[2].Output.real(), plain->Gens()[1].Output.real(), 1e-12);
    EXPECT_EQ(idleUnit.Output.real(), 1.15);
    EXPECT_NEAR(idle->ProdCost(), plain->ProdCost(), 1e-9);

    // A bus whose only in-service unit takes the whole generation.
    Bus& swing = idle->Buses()[0];
    EXPECT_NEAR(swing.DistributeGens(0.5), 10 * 50 + 0.01 * 2500, 1e-9);
    EXPECT_EQ(idle->Gens()[0].Output.real(), 0.5);
    EXPECT_EQ(idleUnit.Output.real(), 1.15);

    // The optimal power flows and the prices.
    EXPECT_NEAR(idle->DCOPF(), 2853.0, 1e-5);
    EXPECT_NEAR(idle->Gens()[2].Output.real(), 1.20, 1e-7);
    EXPECT_NEAR(idle->DCOPFFlexGD(), plain->DCOPFFlexGD(), 1e-6);
    const TNT::Array2D<double>& idlePrices = idle->LMPG(1, 3, 0.01);
    const TNT::Array2D<double>& plainPrices = plain->LMPG(1, 3, 0.01);
    ASSERT_EQ(idlePrices.dim1(), 2);
    ASSERT_EQ(plainPrices.dim1(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_NEAR(idlePrices[r][1], plainPrices[r][1], 1e-6);
}

std::string LossyBranchLine(int from, int to, double r, double x, double charging, double rating, int status = 1,
                            const std::string& ckt = "'1 '")
{
    std::ostringstream s;
    s << from << ',' << to << ',' << ckt << ',' << r << ',' << x << ',' << charging << ',' << rating
      << ",0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0," << status;
    return s.str();
}

// The market with bus shunts, line charging, resistance, an out-of-service
// parallel branch with a tight rating and a swing angle of swingDegrees: in
// the lossless DC model the shunts' conductance (3 and 5 MW) draws as load
// and nothing else of it enters.
RawCase MarketWithShunts(double swingDegrees)
{
    RawCase c = ThreeBusMarket();
    c.buses = {BusLine(1, 3, 0, 0, 3, 40, 1.0, swingDegrees, "'B1'"),
               BusLine(2, 2, 0, 0, 5, -30, 1.0, swingDegrees, "'B2'"),
               BusLine(3, 1, 150, 0, 0, 60, 1.0, swingDegrees, "'B3'")};
    c.branches = {LossyBranchLine(1, 2, 0.02, 0.1, 0.4, 0.0), LossyBranchLine(1, 3, 0.03, 0.1, 0.3, 60.0),
                  LossyBranchLine(2, 3, 0.01, 0.1, 0.2, 0.0), LossyBranchLine(1, 3, 0.0, 0.05, 0.0, 1.0, 0, "'2 '")};
    return c;
}

// The plain market with the shunts' conductance as loads of 3 and 5 MW.
RawCase MarketWithShuntLoads()
{
    RawCase c = ThreeBusMarket();
    c.buses[0] = BusLine(1, 3, 3, 0, 0, 0, 1.0, 0.0, "'B1'");
    c.buses[1] = BusLine(2, 2, 5, 0, 0, 0, 1.0, 0.0, "'B2'");
    return c;
}

TEST(OPFModelTest, BalanceIsTheLosslessFlowOfTheInServiceBranches)
{
    auto plain = ReadMarket(MarketWithShuntLoads(), ThreeBusSupply());
    const TNT::Array2D<double> plainPrices = plain->LMPG(1, 3, 0.01);
    ASSERT_EQ(plainPrices.dim1(), 2);
    for (double swingDegrees : {0.0, 25.0, -40.0}) {
        auto net = ReadMarket(MarketWithShunts(swingDegrees), ThreeBusSupply());
        // 8 MW more than the plain market's 2853 at 20 + 0.02 P per MW.
        EXPECT_NEAR(net->DCOPF(), 2997.14, 1e-5) << swingDegrees;
        EXPECT_NEAR(net->Gens()[1].Output.real(), 1.25, 1e-7) << swingDegrees;
        const TNT::Array2D<double>& prices = net->LMPG(1, 3, 0.01);
        ASSERT_EQ(prices.dim1(), 2) << swingDegrees;
        for (int r = 0; r < 2; ++r)
            EXPECT_NEAR(prices[r][1], plainPrices[r][1], 1e-6) << swingDegrees;
    }
}

} // namespace
