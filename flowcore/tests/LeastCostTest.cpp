// ED and the DC optimal power flow reach the least cost of small cases with
// curves that need not be convex, and say nothing where they succeed.
#include "LeastCostCases.h"

#include <gtest/gtest.h>

#include <string>

using namespace flowcore_test;

namespace {


double CostOf(const Net& net)
{
    double cost = 0.0;
    for (const Generator& gen : net.Gens())
        cost += gen.Cost.Cost(gen.Output.real() * net.PBase());
    return cost;
}

// The outputs to 0.01 MW, as flat as the cost is near a least cost of many
// units, and the cost to 1e-9 of it.
void ExpectLeastCost(const LeastCostCase& c, const Net& net, double cost, const std::string& study)
{
    for (std::size_t k = 0; k < c.outputs.size(); ++k)
        EXPECT_NEAR(net.Gens()[k].Output.real() * net.PBase(), c.outputs[k], 0.01)
            << c.what << ", " << study << ", unit " << k;
    EXPECT_NEAR(cost, c.cost, 1e-9 * c.cost) << c.what << ", " << study;
}

TEST(LeastCostTest, EDAndTheOptimalPowerFlowReachTheLeastCost)
{
    for (const LeastCostCase& c : LeastCostCases()) {
        std::unique_ptr<Net> net = LeastCostNet(c);
        testing::internal::CaptureStderr();
        net->ED();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        ExpectLeastCost(c, *net, CostOf(*net), "ED");

        std::unique_ptr<Net> opf = LeastCostNet(c);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const double value = opf->DCOPF();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        // The closing power flow moves the swing unit within its tolerance.
        ExpectLeastCost(c, *opf, value, "DCOPF");
        EXPECT_EQ(out, "") << c.what;
    }
}

} // namespace
