// ED and the DC optimal power flow reach the least cost of small cases with
// curves that need not be convex, and say nothing where they succeed.
#include "LeastCostCases.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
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

// A no-load cost of 1e12 or 1e14 on one unit, or every cost times 1e4,
// moves no output of ED: the tolerance is one of the marginal costs a shift
// moves, and a cost's change is reckoned without its constant.
TEST(LeastCostTest, CostConstantsAndScaleMoveNoOutput)
{
    const std::function<void(LeastCostCase&)> changes[] = {
        [](LeastCostCase& c) { c.units[0].coefficients[0] += 1e12; },
        [](LeastCostCase& c) { c.units[0].coefficients[0] += 1e14; },
        [](LeastCostCase& c) {
            for (LeastCostUnit& unit : c.units) {
                for (double& coefficient : unit.coefficients)
                    coefficient *= 1e4;
                for (double& value : unit.values)
                    value *= 1e4;
            }
        },
    };
    for (const LeastCostCase& c : LeastCostCases()) {
        if (c.units[0].coefficients.empty())
            continue;
        std::unique_ptr<Net> plain = LeastCostNet(c);
        plain->ED();
        for (std::size_t change = 0; change < std::size(changes); ++change) {
            LeastCostCase changed = c;
            changes[change](changed);
            std::unique_ptr<Net> net = LeastCostNet(changed);
            testing::internal::CaptureStderr();
            net->ED();
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what << ", change " << change;
            for (std::size_t k = 0; k < c.units.size(); ++k)
                EXPECT_NEAR(net->Gens()[k].Output.real() * net->PBase(), plain->Gens()[k].Output.real() * plain->PBase(),
                            1e-6)
                    << c.what << ", change " << change << ", unit " << k;
        }
    }
}

// Piecewise-linear curves that are not convex beside 6 p + 0.01 p^2 and
// 5 p + 0.02 p^2, 259 MW: ED reaches the least cost found by enumeration,
// with a step too (two points at 80 MW, 400 and 500: at 80 MW the unit
// costs 400, the segment below the step).
TEST(LeastCostTest, EDReachesTheLeastCostOfPiecewiseLinearCurvesNotConvex)
{
    const LeastCostUnit first{{0, 6, 0.01}, {}, {}, 0, 200}, second{{0, 5, 0.02}, {}, {}, 0, 200};
    const LeastCostCase cases[] = {
        {"a curve whose slope falls", {{{}, {0, 50, 100, 200}, {0, 500, 700, 1700}, 0, 200}, first, second}, 259.0,
         {100.0, 268.0 / 3, 209.0 / 3}, 1761.206666667},
        {"a step", {{{}, {0, 80, 80, 200}, {0, 400, 500, 1700}, 0, 200}, first, second}, 259.0,
         {80.0, 308.0 / 3, 229.0 / 3}, 1619.606666667},
    };
    for (const LeastCostCase& c : cases) {
        std::unique_ptr<Net> net = LeastCostNet(c);
        testing::internal::CaptureStderr();
        net->ED();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        ExpectLeastCost(c, *net, CostOf(*net), "ED");
    }
}

} // namespace
