// A DC optimal power flow keeps the best local least cost it reaches, its
// start included.
#include "CurveSlope.h"
#include "DCOPFProblem.h"
#include "DCOPFTestCases.h"
#include "LeastCostCases.h"
#include "OPFStart.h"
#include "PiecewiseLinearCurve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace flowcore_test;

namespace {

// IEEE 14 with units 1 to 3 free on 0 .. 200, 100, 100 MW, the others fixed
// at 0; every load's demand fixed where it stands, at a benefit of 0, for
// DCOPFFlexGD.
std::unique_ptr<Net> Ieee14With(const CostCurve& unit1)
{
    auto net = ReadIeee14();
    std::istringstream none;
    net->ReadSupply(none);
    const std::vector<CostCurve> curves{unit1, CostCurve({0, 5, 0.02}, 0, 100), CostCurve({0, 6, 0.01}, 0, 100)};
    const std::vector<double> pMax{200.0, 100.0, 100.0};
    for (Generator& unit : net->Gens()) {
        unit.PMin = 0.0;
        unit.PMax = unit.I() <= 3 ? pMax[unit.I() - 1] / net->PBase() : 0.0;
        unit.Output.real(0.0);
        if (unit.I() <= 3)
            unit.Cost = curves[unit.I() - 1];
    }
    for (Load& load : net->Loads())
        load.Cost = CostCurve({0.0}, load.SP.real() * net->PBase(), load.SP.real() * net->PBase());
    for (Bus& bus : net->Buses())
        bus.SumGens();
    return net;
}

double Mw(const Net& net, int k)
{
    return net.Gens()[k].Output.real() * net.PBase();
}

// IEEE 14 without ratings (259 MW) with a unit whose curve is not convex, or
// has a step, beside two quadratic ones: the minimiser does not converge, and
// DCOPF (from ED's dispatch) and DCOPFFlexGD (from the operating point ED
// left) end where ED does, as ED dispatches the step.
TEST(DCOPFStartTest, TheStudiesEndNoDearerThanTheDispatchTheyStartFrom)
{
    struct Case {
        const char* what;
        CostCurve unit1;
    } cases[] = {
        {"a curve that is not convex", PiecewiseLinearCurve({0, 50, 100, 200}, {0, 500, 700, 1700})},
        {"a step in a curve", PiecewiseLinearCurve({0, 80, 80, 200}, {0, 400, 500, 2200})},
    };
    for (const Case& c : cases) {
        auto dispatched = Ieee14With(c.unit1);
        testing::internal::CaptureStderr();
        dispatched->ED();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        const double edCost = dispatched->ProdCost();
        for (double (Net::*study)() : {&Net::DCOPF, &Net::DCOPFFlexGD}) {
            auto net = Ieee14With(c.unit1);
            net->ED(); // the operating point DCOPFFlexGD starts from
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            const double value = (net.get()->*study)();
            const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
            const char* name = study == &Net::DCOPF ? "DCOPF" : "DCOPFFlexGD";
            EXPECT_EQ(out, "") << c.what << ", " << name;
            EXPECT_NEAR(value, edCost, 1e-6 * edCost) << c.what << ", " << name;
            // The swing unit takes the closing power flow's losses.
            for (int k = 1; k < 3; ++k)
                EXPECT_NEAR(Mw(*net, k), Mw(*dispatched, k), 1e-6) << c.what << ", " << name << ", unit " << k;
        }
    }
}

} // namespace

// A unit whose cost turns from 30 to 5 a MW at 100 MW beside one of 10 a
// MW share 200 MW: the second alone is the least cost (2,000), which ED
// finds; the first alone (3,500) is a local least cost too, where the
// outputs stand. DCOPF starts from ED's dispatch and ends there.
TEST(DCOPFStartTest, DCOPFStartsFromTheDispatchOfED)
{
    RawCase raw = ThreeBusMarket(0.0, 200.0);
    raw.gens[0] = GenLine(1, "'1 '", 200, 0, 9999, -9999, 300, 0);
    auto net = ReadMarket(raw, "1,'1 ',0,300,0,20\n2,'1 ',0,300,0,10\n");
    net->Gens()[0].Cost = PiecewiseLinearCurve({0, 100, 300}, {0, 3000, 4000});
    for (Bus& bus : net->Buses())
        bus.SumGens();
    EXPECT_NEAR(net->DCOPF(), 2000.0, 1e-6);
    EXPECT_NEAR(Mw(*net, 1), 200.0, 1e-6);
}

// The same units, the second at 17.50001 a MW, the demand fixed at 200 MW:
// the minimiser of DCOPFFlexGD ends with the second alone (3,500.002), 0.002
// dearer, some 600 times what it resolves in such a cost, than the first
// alone (3,500), the least-cost sharing that the outputs as they stand lead
// to. The study keeps the cheaper.
TEST(DCOPFStartTest, AStartCheaperByLittleMoreThanTheResolutionIsKept)
{
    RawCase raw = ThreeBusMarket(0.0, 200.0);
    auto net = ReadMarket(raw, "1,'1 ',0,300,0,20\n2,'1 ',0,300,0,17.50001\n", "3,'B3',200,200,0\n");
    net->Gens()[0].Cost = PiecewiseLinearCurve({0, 100, 300}, {0, 3000, 4000});
    for (Bus& bus : net->Buses())
        bus.SumGens();
    EXPECT_NEAR(net->DCOPFFlexGD(), 3500.0, 1e-6);
    EXPECT_NEAR(Mw(*net, 1), 0.0, 1e-6);
}

namespace {

// A start on the balance that is no local least cost (a concave unit and
// three convex ones at 75 MW each, 300 MW): the convex units take the
// least-cost sharing of what the concave one leaves them before the
// descent, so that those inside their ranges end at one marginal cost to
// rounding, and the point is a local least cost of the network.
TEST(DCOPFStartTest, AStartSharesItsConvexTermsBeforeTheDescent)
{
    const LeastCostCase c{"a concave unit beside convex ones",
                          {{{0.0, 10.0, -0.01}, {}, {}, 0.0, 300.0},
                           {{0.0, 5.0, 0.015}, {}, {}, 0.0, 300.0},
                           {{0.0, 6.0, 0.02}, {}, {}, 0.0, 300.0},
                           {{0.0, 4.0, 0.01}, {}, {}, 0.0, 300.0}},
                          300.0,
                          {},
                          0.0};
    std::unique_ptr<Net> net = LeastCostNet(c);
    std::vector<Branch> branches;
    for (const Bus& bus : net->Buses())
        for (const Branch* branch : bus.BranchPtrs)
            if (&bus == &net->Buses()[branch->FromIndex])
                branches.push_back(*branch);
    const std::vector<double> shifts(branches.size(), 0.0);
    const OPFProblem p = BuildProblem(net->Buses(), branches, shifts, net->PBase(), FreeSide::Generation);
    std::vector<double> x(p.nvar, 0.0);
    for (std::size_t k = 0; k < p.units.size(); ++k)
        x[p.generation + k] = 0.75;
    ASSERT_TRUE(LocalLeastCostFromStart(p, StudyNetwork(net->Buses(), branches, shifts, net->PBase()), x));
    std::vector<double> marginals;
    for (std::size_t k = 1; k < p.units.size(); ++k) {
        const double y = net->PBase() * x[p.generation + k];
        if (y > 0.0 && y < 300.0)
            marginals.push_back(Slope(p.units[k]->Cost, y));
    }
    ASSERT_GE(marginals.size(), 2u);
    for (const double marginal : marginals)
        EXPECT_NEAR(marginal, marginals.front(), 1e-12 * marginals.front());
}

} // namespace
