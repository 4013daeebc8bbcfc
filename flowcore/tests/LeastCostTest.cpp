// ED and the DC optimal power flow reach the least cost of small cases with
// curves that need not be convex, and say nothing where they succeed.
#include "LeastCostCases.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// A network whose units, demands or both the studies free; the demand
// market's lines carry none of its loads as they stand.
struct PricedNetwork {
    std::string what;
    std::function<std::unique_ptr<Net>()> make;
    bool demandFixable;
};

// The least-cost cases with the load's benefit 40 D - 0.05 D^2 on 0..400 MW,
// and the demand market (benefits at buses 2 and 3 beside the swing unit's
// 10 P + 0.01 P^2).
std::vector<PricedNetwork> PricedNetworks()
{
    std::vector<PricedNetwork> networks;
    for (const LeastCostCase& c : LeastCostCases())
        networks.push_back({c.what,
                            [c] {
                                std::unique_ptr<Net> net = LeastCostNet(c);
                                net->Buses().back().LoadPtrs.front()->Cost = CostCurve({0.0, 40.0, -0.05}, 0.0, 400.0);
                                return net;
                            },
                            true});
    networks.push_back({"the demand market",
                        [] {
                            std::string path = TestDataFile("demand-market.raw");
                            auto net = std::make_unique<Net>(path);
                            std::istringstream supply("1,'1 ',0,300,0,10,0.01\n");
                            net->ReadSupply(supply);
                            std::ifstream demand(TestDataFile("demand-market.dmd"));
                            net->ReadDemand(demand);
                            return net;
                        },
                        false});
    return networks;
}

// A no-load cost of 1e12 or 1e14 on the first unit and the first priced
// load, or every cost and benefit times 1e4, moves no output or demand of
// ED or of the DC optimal power flows: the tolerance is one of the marginal
// costs a shift moves, and a cost's change is reckoned without its constant.
TEST(LeastCostTest, CostConstantsAndScaleMoveNoOutput)
{
    const auto constant = [](double c) {
        return [c](std::vector<CostCurve*>& curves) {
            for (CostCurve* curve : {curves.front(), curves.back()})
                if (!curve->Coefficients.empty())
                    curve->Coefficients[0] += c;
        };
    };
    const std::function<void(std::vector<CostCurve*>&)> changes[] = {
        constant(1e12),
        constant(1e14),
        [](std::vector<CostCurve*>& curves) {
            for (CostCurve* curve : curves) {
                for (double& coefficient : curve->Coefficients)
                    coefficient *= 1e4;
                for (double& value : curve->Values)
                    value *= 1e4;
            }
        },
    };
    struct Study {
        const char* name;
        std::function<void(Net&)> run;
        bool demandFixed;
    } studies[] = {
        {"ED", [](Net& net) { net.ED(); }, true},
        {"DCOPF", [](Net& net) { EXPECT_NE(net.DCOPF(), -1.0); }, true},
        {"DCOPFFlexD", [](Net& net) { EXPECT_NE(net.DCOPFFlexD(), -1.0); }, false},
        {"DCOPFFlexGD", [](Net& net) { EXPECT_NE(net.DCOPFFlexGD(), -1.0); }, false},
    };
    for (const PricedNetwork& network : PricedNetworks())
        for (const Study& study : studies) {
            if (study.demandFixed && !network.demandFixable)
                continue;
            // The units' outputs and the first loads' demands (MW) that run gives.
            const auto solved = [&](const std::function<void(std::vector<CostCurve*>&)>& change) {
                std::unique_ptr<Net> net = network.make();
                std::vector<CostCurve*> curves;
                for (Generator& unit : net->Gens())
                    curves.push_back(&unit.Cost);
                for (Bus& bus : net->Buses())
                    if (!bus.LoadPtrs.empty())
                        curves.push_back(&bus.LoadPtrs.front()->Cost);
                change(curves);
                testing::internal::CaptureStderr();
                testing::internal::CaptureStdout();
                study.run(*net);
                testing::internal::GetCapturedStdout();
                EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << network.what << ", " << study.name;
                std::vector<double> mw;
                for (const Generator& unit : net->Gens())
                    mw.push_back(unit.Output.real() * net->PBase());
                for (const Bus& bus : net->Buses())
                    if (!bus.LoadPtrs.empty())
                        mw.push_back(bus.LoadPtrs.front()->SP.real() * net->PBase());
                return mw;
            };
            const std::vector<double> plain = solved([](std::vector<CostCurve*>&) {});
            for (std::size_t change = 0; change < std::size(changes); ++change) {
                const std::vector<double> mw = solved(changes[change]);
                for (std::size_t k = 0; k < plain.size(); ++k)
                    EXPECT_NEAR(mw[k], plain[k], 1e-6)
                        << network.what << ", " << study.name << ", change " << change << ", unit or load " << k;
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
