// ED and the DC optimal power flow reach the least cost of small cases with
// curves that need not be convex, and say nothing where they succeed.
#include "LeastCostCases.h"
#include "MinConGenLin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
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

// The README's example: 20 p - 0.001 p^2 and 10 p - 0.001 p^2 on 0 to 300 MW
// sharing 259 MW, all on the cheaper unit.
LeastCostCase ReadmeExample()
{
    return {"the README's example",
            {{{0.0, 20.0, -0.001}, {}, {}, 0.0, 300.0}, {{0.0, 10.0, -0.001}, {}, {}, 0.0, 300.0}},
            259.0,
            {0.0, 259.0},
            10.0 * 259.0 - 0.001 * 259.0 * 259.0};
}

// Two convex piecewise-linear curves, slopes 10 then 30 (at 100 MW) and 20,
// on 0 to 300 MW sharing 259 MW: 100 and 159 MW.
LeastCostCase TwoPiecewiseLinearCurves()
{
    return {"two piecewise-linear curves",
            {{{}, {0.0, 100.0, 300.0}, {0.0, 1000.0, 7000.0}, 0.0, 300.0},
             {{}, {0.0, 300.0}, {0.0, 6000.0}, 0.0, 300.0}},
            259.0,
            {100.0, 159.0},
            1000.0 + 20.0 * 159.0};
}

// IEEE 14, its five units on 0 to 150 MW at (10 + 5 k) p + 0.01 (k + 1) p^2,
// and with benefits the first load of the i-th bus with loads 40 D + 2 i D -
// 0.5 D^2 on 0 to 60 MW.
std::unique_ptr<Net> Ieee14Quadratic(bool benefits)
{
    std::unique_ptr<Net> net = ReadIeee14();
    for (std::size_t k = 0; k < net->Gens().size(); ++k) {
        Generator& unit = net->Gens()[k];
        unit.PMin = 0.0;
        unit.PMax = 150.0 / net->PBase();
        unit.Cost = CostCurve({0.0, 10.0 + 5.0 * k, 0.01 * (k + 1)}, 0.0, 150.0);
    }
    int i = 0;
    for (Bus& bus : net->Buses())
        if (benefits && !bus.LoadPtrs.empty())
            bus.LoadPtrs.front()->Cost = CostCurve({0.0, 40.0 + 2.0 * i++, -0.5}, 0.0, 60.0);
    return net;
}

// The demand market of tests/data: benefits at buses 2 and 3 beside the
// swing unit's 10 P + 0.01 P^2.
std::unique_ptr<Net> DemandMarket()
{
    std::string path = TestDataFile("demand-market.raw");
    auto net = std::make_unique<Net>(path);
    std::istringstream supply("1,'1 ',0,300,0,10,0.01\n");
    net->ReadSupply(supply);
    std::ifstream demand(TestDataFile("demand-market.dmd"));
    net->ReadDemand(demand);
    return net;
}

// The least-cost cases, the README's example and the two piecewise-linear
// curves with the load's benefit 40 D
// - 0.05 D^2 on 0..400 MW, IEEE 14 with the benefits above, and the demand
// market.
std::vector<PricedNetwork> PricedNetworks()
{
    std::vector<PricedNetwork> networks;
    std::vector<LeastCostCase> cases = LeastCostCases();
    cases.push_back(ReadmeExample());
    cases.push_back(TwoPiecewiseLinearCurves());
    for (const LeastCostCase& c : cases)
        networks.push_back({c.what,
                            [c] {
                                std::unique_ptr<Net> net = LeastCostNet(c);
                                net->Buses().back().LoadPtrs.front()->Cost = CostCurve({0.0, 40.0, -0.05}, 0.0, 400.0);
                                return net;
                            },
                            true});
    networks.push_back({"the demand market", DemandMarket, false});
    networks.push_back({"IEEE 14", [] { return Ieee14Quadratic(true); }, true});
    return networks;
}

// The supply curves of a network's units and the benefits of its first loads.
struct Curves {
    std::vector<CostCurve*> units, loads;
    explicit Curves(Net& net)
    {
        for (Generator& unit : net.Gens())
            units.push_back(&unit.Cost);
        for (Bus& bus : net.Buses())
            if (!bus.LoadPtrs.empty())
                loads.push_back(&bus.LoadPtrs.front()->Cost);
    }
    void Scale(double scale) const
    {
        for (const std::vector<CostCurve*>* side : {&units, &loads})
            for (CostCurve* curve : *side) {
                for (double& coefficient : curve->Coefficients)
                    coefficient *= scale;
                for (double& value : curve->Values)
                    value *= scale;
            }
    }
};

// A no-load cost of 1e12 or 1e14 on the first unit and the first priced
// load, or every cost and benefit times 1e-12 to 1e12, moves no output or
// demand of ED or of the DC optimal power flows (the tolerance is one of the
// marginal costs a shift moves, a cost's change is reckoned without its
// constant, and nothing the minimiser resolves depends on the costs' unit),
// and the value returned carries the constants it counts and the scale.
TEST(LeastCostTest, CostConstantsAndScaleMoveNoOutput)
{
    struct Change {
        std::function<void(Curves&)> apply;
        double constant; // added to the first unit's and the first load's curves
        double scale;    // of every cost and benefit
    };
    const auto constant = [](double c) {
        return Change{[c](Curves& curves) {
                          for (CostCurve* curve : {curves.units.front(), curves.loads.front()}) {
                              if (!curve->Coefficients.empty())
                                  curve->Coefficients[0] += c;
                              for (double& value : curve->Values)
                                  value += c;
                          }
                      },
                      c, 1.0};
    };
    const auto times = [](double scale) {
        return Change{[scale](Curves& curves) { curves.Scale(scale); }, 0.0, scale};
    };
    const Change changes[] = {constant(1e12), constant(1e14), times(1e-12), times(1e-10),
                              times(1e4),     times(1e10),    times(1e12)};
    // Each study's value (ED: the cost of its dispatch) and how it counts a
    // unit's and a load's constant.
    struct Study {
        const char* name;
        std::function<double(Net&)> run;
        bool demandFixed;
        double unitConstant, loadConstant;
    } studies[] = {
        {"ED", [](Net& net) { net.ED(); return CostOf(net); }, true, 1.0, 0.0},
        {"DCOPF", [](Net& net) { return net.DCOPF(); }, true, 1.0, 0.0},
        {"DCOPFFlexD", [](Net& net) { return net.DCOPFFlexD(); }, false, 0.0, -1.0},
        {"DCOPFFlexGD", [](Net& net) { return net.DCOPFFlexGD(); }, false, 1.0, -1.0},
    };
    for (const PricedNetwork& network : PricedNetworks())
        for (const Study& study : studies) {
            if (study.demandFixed && !network.demandFixable)
                continue;
            // The value, then the units' outputs and the first loads' demands (MW).
            const auto solved = [&](const std::function<void(Curves&)>& change) {
                std::unique_ptr<Net> net = network.make();
                Curves curves(*net);
                change(curves);
                testing::internal::CaptureStderr();
                testing::internal::CaptureStdout();
                std::vector<double> result{study.run(*net)};
                testing::internal::GetCapturedStdout();
                EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << network.what << ", " << study.name;
                EXPECT_NE(result.front(), -1.0) << network.what << ", " << study.name;
                for (const Generator& unit : net->Gens())
                    result.push_back(unit.Output.real() * net->PBase());
                for (const Bus& bus : net->Buses())
                    if (!bus.LoadPtrs.empty())
                        result.push_back(bus.LoadPtrs.front()->SP.real() * net->PBase());
                return result;
            };
            const std::vector<double> plain = solved([](Curves&) {});
            for (std::size_t change = 0; change < std::size(changes); ++change) {
                const Change& c = changes[change];
                const std::vector<double> result = solved(c.apply);
                const std::string what = network.what + ", " + study.name + ", change " + std::to_string(change);
                // The value to 1e-6 of itself (at least 1e-6 times the scale),
                // the constants to the rounding of a sum of so many terms beside them.
                const double counted = c.constant * (study.unitConstant + study.loadConstant);
                const double value = c.scale * plain.front() + counted;
                EXPECT_NEAR(result.front(), value,
                            1e-6 * std::max(c.scale, std::fabs(value - counted)) +
                                plain.size() * DBL_EPSILON * c.constant)
                    << what;
                for (std::size_t k = 1; k < plain.size(); ++k)
                    EXPECT_NEAR(result[k], plain[k], 1e-6) << what << ", unit or load " << k - 1;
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

// 400 units of 0 to 2 MW sharing 480 MW, of which 9 or 20 (evenly among
// them) have concave curves, the others convex ones: ED answers without a
// word, and DCOPF, which starts from it, reaches the same cost.
TEST(LeastCostTest, ManyUnitsNotConvexAreDispatchedAtTheCostDCOPFReaches)
{
    for (const int concave : {9, 20}) {
        LeastCostCase c{"400 units", {}, 480.0, {}, 0.0};
        for (int k = 0; k < 400; ++k) {
            const bool bent = k % (400 / concave) == 0 && k / (400 / concave) < concave;
            const double c2 = bent ? -0.5 : 0.5 + 0.25 * (k % 11);
            c.units.push_back({{0.0, 20.0 + 0.25 * (k % 37), c2}, {}, {}, 0.0, 2.0});
        }
        const std::string what = std::to_string(concave) + " concave";
        std::unique_ptr<Net> net = LeastCostNet(c);
        testing::internal::CaptureStderr();
        net->ED();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << what;
        double total = 0.0;
        for (const Generator& gen : net->Gens())
            total += gen.Output.real() * net->PBase();
        EXPECT_NEAR(total, c.load, 1e-9 * c.load) << what;
        const double cost = CostOf(*net);

        std::unique_ptr<Net> opf = LeastCostNet(c);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const double value = opf->DCOPF();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << what;
        EXPECT_NEAR(value, cost, 1e-9 * cost) << what;
    }
}

// Every cost times 1e-12 to 1e12 moves no output of ED on IEEE 14 and the
// least-cost cases, and the README's example, 20 p - 0.001 p^2 and 10 p - 0.001 p^2 on
// 0 to 300 MW sharing 259 MW, puts all on the cheaper unit in ED and DCOPF
// at every such scale: the tolerances are shares of what a shift changes,
// with no floor in the unit of the costs.
TEST(LeastCostTest, TheScaleOfTheCostsMovesNoDispatch)
{
    const auto scaled = [](LeastCostCase c, double scale) {
        for (LeastCostUnit& unit : c.units) {
            for (double& coefficient : unit.coefficients)
                coefficient *= scale;
            for (double& value : unit.values)
                value *= scale;
        }
        c.cost *= scale;
        return c;
    };
    const LeastCostCase readme = ReadmeExample();
    for (const double scale : {1e-12, 1e-10, 1.0, 1e10, 1e12}) {
        const LeastCostCase c = scaled(readme, scale);
        const std::string what = "times " + std::to_string(scale);
        std::unique_ptr<Net> net = LeastCostNet(c);
        net->ED();
        ExpectLeastCost(c, *net, CostOf(*net), "ED " + what);
        std::unique_ptr<Net> opf = LeastCostNet(c);
        testing::internal::CaptureStdout();
        const double value = opf->DCOPF();
        testing::internal::GetCapturedStdout();
        ExpectLeastCost(c, *opf, value, "DCOPF " + what);
    }
    const auto ieee14 = [](double scale) {
        std::unique_ptr<Net> net = Ieee14Quadratic(false);
        for (Generator& unit : net->Gens())
            for (double& coefficient : unit.Cost.Coefficients)
                coefficient *= scale;
        net->ED();
        return net;
    };
    const std::unique_ptr<Net> plain14 = ieee14(1.0);
    for (const double scale : {1e-12, 1e12}) {
        const std::unique_ptr<Net> other = ieee14(scale);
        for (std::size_t k = 0; k < plain14->Gens().size(); ++k)
            EXPECT_NEAR(other->Gens()[k].Output.real(), plain14->Gens()[k].Output.real(), 1e-12)
                << "IEEE 14 times " << scale << ", unit " << k;
    }
    for (const LeastCostCase& plain : LeastCostCases()) {
        std::unique_ptr<Net> net = LeastCostNet(plain);
        net->ED();
        for (const double scale : {1e-12, 1e12}) {
            std::unique_ptr<Net> other = LeastCostNet(scaled(plain, scale));
            other->ED();
            for (std::size_t k = 0; k < plain.units.size(); ++k)
                EXPECT_NEAR(other->Gens()[k].Output.real(), net->Gens()[k].Output.real(), 1e-8)
                    << plain.what << " times " << scale << ", unit " << k;
        }
    }
}

// Ipopt, which takes what the interior point cannot decide, meets the same
// scaled objective: the demand market's demands do not move with every cost
// times 1e-12 or 1e12 there either.
TEST(LeastCostTest, TheScaleOfTheCostsMovesNoDemandOfTheFallbackMinimiser)
{
    for (const auto study : {&Net::DCOPFFlexD, &Net::DCOPFFlexGD}) {
        const auto solved = [study](double scale) {
            const MinConForcedFallback fallback;
            std::unique_ptr<Net> net = DemandMarket();
            Curves(*net).Scale(scale);
            testing::internal::CaptureStdout();
            std::vector<double> result{((*net).*study)() / scale};
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(MinConLastReport().method, MinConMethod::Ipopt);
            for (const Bus& bus : net->Buses())
                if (!bus.LoadPtrs.empty())
                    result.push_back(bus.LoadPtrs.front()->SP.real() * net->PBase());
            return result;
        };
        const std::vector<double> plain = solved(1.0);
        for (const double scale : {1e-12, 1e12}) {
            const std::vector<double> result = solved(scale);
            EXPECT_NEAR(result.front(), plain.front(), 1e-6 * std::fabs(plain.front())) << "times " << scale;
            for (std::size_t k = 1; k < plain.size(); ++k)
                EXPECT_NEAR(result[k], plain[k], 1e-6) << "times " << scale << ", load " << k - 1;
        }
    }
}

// The prices around each DC optimal power flow scale with the costs. On the
// lossless markets here a price is 1 where the change of the optimum is 0
// (the network's part), and its rest is that change's share.
TEST(LeastCostTest, PricesScaleWithTheCosts)
{
    struct Priced {
        const char* what;
        std::function<std::unique_ptr<Net>()> make;
        const TNT::Array2D<double>& (Net::*prices)(int, int, double);
    } cases[] = {
        {"LMPG, three buses", [] { return ReadMarket(ThreeBusMarket(), ThreeBusSupply()); }, &Net::LMPG},
        {"LMPGD, three buses",
         [] { return ReadMarket(ThreeBusMarket(), ThreeBusSupply(), "3,'B3',0,300,0,40,-0.1\n"); }, &Net::LMPGD},
        {"LMPD, the demand market", DemandMarket, &Net::LMPD},
        {"LMPGD, the demand market", DemandMarket, &Net::LMPGD},
    };
    for (const Priced& c : cases) {
        const auto prices = [&c](double scale) {
            std::unique_ptr<Net> net = c.make();
            Curves(*net).Scale(scale);
            testing::internal::CaptureStdout();
            const TNT::Array2D<double> result = ((*net).*c.prices)(1, 3, 1.0).copy();
            testing::internal::GetCapturedStdout();
            return result;
        };
        const TNT::Array2D<double> plain = prices(1.0);
        ASSERT_EQ(plain.dim1(), 2) << c.what;
        for (const double scale : {1e-12, 1e-10, 1e10, 1e12}) {
            const TNT::Array2D<double> scaled = prices(scale);
            ASSERT_EQ(scaled.dim1(), 2) << c.what << " times " << scale;
            // To 1e-6 of the share, and the rounding of a price near 1.
            for (int r = 0; r < 2; ++r) {
                const double share = plain[r][1] - 1.0;
                EXPECT_NEAR((scaled[r][1] - 1.0) / scale, share,
                            1e-6 * std::max(1.0, std::fabs(share)) + 4.0 * DBL_EPSILON / scale)
                    << c.what << " times " << scale << ", row " << r;
            }
        }
    }
}

// A concave piecewise-linear curve (slopes 30 then 10 on 0 to 128 MW)
// beside 10 p + 0.1 p^2, 150 MW: its least cost puts 128 MW on it (2828.4);
// with 3e17 added to its values, exact in binary, the dispatch is the same
// and the cost 3e17 more: the offset takes no part in its rounding.
TEST(LeastCostTest, AnOffsetOfAPiecewiseLinearCurveMovesNoDispatch)
{
    for (const double offset : {0.0, 3e17}) {
        const LeastCostCase c{"an offset concave curve",
                              {{{}, {0.0, 64.0, 128.0}, {offset, offset + 1920.0, offset + 2560.0}, 0.0, 128.0},
                               {{0.0, 10.0, 0.1}, {}, {}, 0.0, 300.0}},
                              150.0,
                              {128.0, 22.0},
                              2828.4 + offset};
        std::unique_ptr<Net> net = LeastCostNet(c);
        testing::internal::CaptureStderr();
        net->ED();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << offset;
        ExpectLeastCost(c, *net, CostOf(*net), "ED, offset " + std::to_string(offset));
    }
}

// A PMax 1e-9 MW past the last point of a unit's piecewise-linear curve
// (or a PMin before its first): ED and DCOPF refuse, naming the unit and
// the range, and leave the outputs; a PMax a rounding past it is on it. A
// demand range past a benefit curve's points is refused alike.
TEST(LeastCostTest, ARangeBeyondACurvesPointsIsRefusedNamingTheUnit)
{
    const LeastCostCase c{"a range off its curve",
                          {{{}, {0.0, 100.0, 200.0}, {0.0, 1000.0, 3000.0}, 0.0, 200.0},
                           {{0.0, 5.0, 0.01}, {}, {}, 0.0, 300.0}},
                          250.0,
                          {},
                          0.0};
    struct Case {
        double pMin, pMax; // MW of the first unit
        const char* range;  // as the refusal names it, empty for none
    } cases[] = {
        {0.0, 200.000000001, "0 MW to 200.000000001 MW"},
        {-0.001, 200.0, "-0.001 MW to 200 MW"},
        {0.0, 200.00000000000003, ""},
    };
    for (const Case& k : cases) {
        const auto limited = [&] {
            std::unique_ptr<Net> net = LeastCostNet(c);
            net->Gens()[0].PMin = k.pMin / net->PBase();
            net->Gens()[0].PMax = k.pMax / net->PBase();
            return net;
        };
        std::unique_ptr<Net> net = limited();
        const double before = net->Gens()[0].Output.real();
        testing::internal::CaptureStderr();
        net->ED();
        const std::string ed = testing::internal::GetCapturedStderr();
        std::unique_ptr<Net> opf = limited();
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const double value = opf->DCOPF();
        testing::internal::GetCapturedStdout();
        const std::string dcopf = testing::internal::GetCapturedStderr();
        const std::string named = std::string("the range of generator '1 ' at bus 1, ") + k.range +
                                  ", leaves the points of its supply curve, 0 MW to 200 MW.";
        if (*k.range == '\0') {
            EXPECT_EQ(ed, "") << k.pMax;
            EXPECT_EQ(dcopf, "") << k.pMax;
            EXPECT_NE(value, -1.0) << k.pMax;
            continue;
        }
        EXPECT_EQ(ed, "Requested generation cannot be distributed: " + named + "\n") << k.range;
        EXPECT_EQ(net->Gens()[0].Output.real(), before) << k.range;
        EXPECT_EQ(dcopf, "T" + named.substr(1) + "\nNo DCOPF solution\n") << k.range;
        EXPECT_EQ(value, -1.0) << k.range;
    }
    // A piecewise-linear curve without points reaches no output.
    std::unique_ptr<Net> bare = LeastCostNet(c);
    bare->Gens()[0].Cost.Clear();
    testing::internal::CaptureStderr();
    bare->ED();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Requested generation cannot be distributed: the range of generator '1 ' at bus 1, 0 MW to 200 MW, "
              "leaves its supply curve, which has no points.\n");
    // A demand range beyond the points of a load's benefit curve, in the
    // studies that free the demand.
    std::unique_ptr<Net> net = LeastCostNet(c);
    net->Buses().back().LoadPtrs.front()->Cost = PiecewiseLinearCurve({0, 100, 200}, {0, 4000, 6000}, 0, 250);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(net->DCOPFFlexD(), -1.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No DCOPFFlexD() solution\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The range of load 'BUS' at bus 3, 0 MW to 250 MW, leaves the points of its benefit curve, 0 MW to 200 "
              "MW.\n");
}

} // namespace
