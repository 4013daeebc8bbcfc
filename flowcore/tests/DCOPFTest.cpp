// The DC optimal power flows on the three-bus market.
#include "DCOPFTestCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

using namespace flowcore_test;

namespace {

double ActiveOutput(Net& net, int busNumber)
{
    return net.GetGen(busNumber, "'1 '").real();
}

TEST(DCOPFTest, BindingLineShiftsGenerationToTheDearGenerator)
{
    auto net = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    const double angle0 = net->Buses()[0].V.imag();
    EXPECT_NEAR(net->DCOPF(), 2853.0, 1e-5);
    // Bus 2 keeps its optimal output; the swing bus's comes from the lossless power flow.
    EXPECT_NEAR(net->Gens()[0].Output.real(), 0.30, 1e-4);
    EXPECT_NEAR(net->Gens()[1].Output.real(), 1.20, 1e-7);
    EXPECT_NEAR(net->Buses()[1].GenSum.real(), 1.20, 1e-7);
    EXPECT_NEAR(ActiveOutput(*net, 2), 120.0, 1e-5);
    EXPECT_NEAR(ActiveOutput(*net, 1), 30.0, 1e-2);
    EXPECT_EQ(net->Buses()[0].V.imag(), angle0);
}

TEST(DCOPFTest, UnratedBranchNeverBinds)
{
    auto net = ReadMarket(ThreeBusMarket(0.0), ThreeBusSupply());
    EXPECT_NEAR(net->DCOPF(), 10 * 150 + 0.01 * 150 * 150, 1e-5);
    EXPECT_NEAR(net->Gens()[0].Output.real(), 1.5, 1e-7);
    EXPECT_NEAR(net->Gens()[1].Output.real(), 0.0, 1e-7);
}

TEST(DCOPFTest, InfeasibleDemandGivesMinusOneAndNoPowerFlow)
{
    auto net = ReadMarket(ThreeBusMarket(0.0, 700.0), ThreeBusSupply());
    const double angle2 = net->Buses()[2].V.imag();
    testing::internal::CaptureStderr();
    EXPECT_EQ(net->DCOPF(), -1.0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("No DCOPF solution\n"), std::string::npos);
    EXPECT_EQ(net->Buses()[2].V.imag(), angle2);
}

// Preconditions of the constraint matrix: each failing one takes the "No ... solution" path.
TEST(DCOPFTest, UnformableProblemsTakeTheNoSolutionPath)
{
    struct Case {
        const char* what;
        std::function<void(RawCase&)> editCase;
        std::function<void(Net&)> editNet;
    } cases[] = {
        {"zero reactance", [](RawCase& c) { c.branches[1] = RatedBranchLine(1, 3, 0.0, 60.0); }, [](Net&) {}},
        {"zero base", [](RawCase&) {}, [](Net& n) { n.PBase() = 0.0; }},
        {"negative base", [](RawCase&) {}, [](Net& n) { n.PBase() = -100.0; }},
    };
    for (const Case& c : cases) {
        RawCase raw = ThreeBusMarket();
        c.editCase(raw);
        auto net = ReadMarket(raw, ThreeBusSupply());
        c.editNet(*net);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(net->DCOPF(), -1.0) << c.what;
        EXPECT_EQ(net->DCOPFFlexD(), -1.0) << c.what;
        EXPECT_EQ(net->DCOPFFlexGD(), -1.0) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("No DCOPF solution\n"), std::string::npos) << c.what;
        EXPECT_NE(out.find("No DCOPFFlexD() solution\n"), std::string::npos) << c.what;
        EXPECT_NE(out.find("No DCOPFFlexGD() solution\n"), std::string::npos) << c.what;
    }
    Net empty;
    testing::internal::CaptureStderr();
    EXPECT_EQ(empty.DCOPF(), -1.0);
    testing::internal::GetCapturedStderr();
}

// Demand at buses 2 and 3 with benefits 30 D - 0.1 D^2 and 40 D - 0.1 D^2
// (first load of each bus); equal marginal benefit 30 - 0.2 D2 = 40 - 0.2 D3.
const char* const MarketDemand = "     2,'B2',    0.0000,  300.0000,    0.0000,   30.0000,   -0.1000\n"
                                 "     3,'B3',    0.0000,  300.0000,    0.0000,   40.0000,   -0.1000\n";

RawCase DemandMarket(double r = 0.0)
{
    RawCase c = ThreeBusMarket(0.0, 150.0, r);
    c.buses[1] = BusLine(2, 2, 10, 0, 0, 0, 1.0, 0.0, "'B2'");
    c.gens[0] = GenLine(1, "'1 '", 150, 0, 9999, -9999, 300, 0);
    return c;
}

TEST(DCOPFTest, FlexibleDemandMeetsAtEqualMarginalBenefit)
{
    auto net = ReadMarket(DemandMarket(), ThreeBusSupply(), MarketDemand);
    for (Bus& bus : net->Buses())
        bus.SumGens();
    // D2 + D3 = 150 from the fixed generation: D2 = 50, D3 = 100.
    EXPECT_NEAR(net->DCOPFFlexD(), -(30 * 50 - 0.1 * 2500 + 40 * 100 - 0.1 * 10000), 1e-5);
    EXPECT_NEAR(net->GetLoad(2, "'B2'").real(), 50.0, 1e-5);
    EXPECT_NEAR(net->GetLoad(3, "'B3'").real(), 100.0, 1e-5);
    EXPECT_NEAR(net->Buses()[2].LoadP.real(), 1.0, 1e-7);
}

TEST(DCOPFTest, FlexibleGenerationAndDemandShareSeveralGeneratorsAtLeastCost)
{
    // Bus 1 gets a second generator, 12 P + 0.02 P^2; the whole market is free.
    RawCase raw = DemandMarket();
    raw.gens = {GenLine(1, "'1 '", 0, 5, 9999, -9999, 300, 0), GenLine(1, "'2 '", 0, 5, 9999, -9999, 300, 0),
                GenLine(2, "'1 '", 0, 5, 9999, -9999, 300, 0)};
    const std::string supply = std::string(ThreeBusSupply()) + "     1,'2 ',0,300,0,12,0.02\n";
    auto net = ReadMarket(raw, supply, MarketDemand);
    const double value = net->DCOPFFlexGD();
    ASSERT_NE(value, -1.0);
    const Generator& cheap = net->Gens()[0];
    const Generator& second = net->Gens()[1];
    // Equal incremental cost at bus 1 (MW): 10 + 0.02 P1 = 12 + 0.04 P2, or the second at 0.
    const double p1 = cheap.Output.real() * 100, p2 = second.Output.real() * 100;
    ASSERT_GT(p2, 1e-6);
    EXPECT_NEAR(10 + 0.02 * p1, 12 + 0.04 * p2, 1e-4);
    // Marginal benefit equals marginal cost at bus 1 everywhere (no binding line).
    const double d3 = net->GetLoad(3, "'B3'").real();
    EXPECT_NEAR(40 - 0.2 * d3, 10 + 0.02 * p1, 1e-3);
    EXPECT_NEAR(net->Buses()[0].GenSum.real(), cheap.Output.real() + second.Output.real(), 1e-12);
}

// Concave supply curves: the optimal power flows end at a local least cost.
// Two equal concave units at one bus with a demand of 30 D - 0.1 D^2 at
// the other: the minimiser first stops where they share equally (50.25 MW
// each), where shifting output from one to the other lowers the cost; the
// least cost has one unit alone at 30 - 0.2 D = 10 - 0.002 D, D = 2000 / 19.8
// MW, at -10 D.
TEST(DCOPFTest, ConcaveSupplyCurvesEndAtALocalLeastCost)
{
    const char* const concavePair = "1,'1 ',0,300,0,20,-0.001\n2,'1 ',0,300,0,10,-0.001\n";
    auto unrated = ReadMarket(ThreeBusMarket(0.0), concavePair);
    EXPECT_NEAR(unrated->DCOPF(), 1477.5, 1e-6);
    EXPECT_NEAR(unrated->Gens()[1].Output.real(), 1.5, 1e-7);
    // 10 P1 - 0.01 P1^2 + 20 P2 - 0.01 P2^2 falls as P1 rises, up to the
    // rating of 60 MVA on 1-3 at P1 = 30 MW.
    auto rated = ReadMarket(ThreeBusMarket(), "1,'1 ',0,300,0,10,-0.01\n2,'1 ',0,300,0,20,-0.01\n");
    EXPECT_NEAR(rated->DCOPF(), 2547.0, 1e-5);
    EXPECT_NEAR(rated->Gens()[1].Output.real(), 1.2, 1e-7);

    RawCase shared;
    shared.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.0, 0.0, "'B1'"), BusLine(2, 1, 150, 0, 0, 0, 1.0, 0.0, "'B2'")};
    shared.gens = {GenLine(1, "'1 '", 0, 0, 9999, -9999, 300, 0), GenLine(1, "'2 '", 0, 0, 9999, -9999, 300, 0)};
    shared.branches = {RatedBranchLine(1, 2, 0.1, 0.0)};
    auto net = ReadMarket(shared, "1,'1 ',0,300,0,10,-0.001\n1,'2 ',0,300,0,10,-0.001\n",
                          "2,'B2',0,300,0,30,-0.1\n");
    const double D = 2000.0 / 19.8;
    EXPECT_NEAR(net->DCOPFFlexGD(), -10 * D, 1e-6);
    const double p1 = net->Gens()[0].Output.real() * 100, p2 = net->Gens()[1].Output.real() * 100;
    EXPECT_NEAR(std::max(p1, p2), D, 1e-5);
    EXPECT_NEAR(std::min(p1, p2), 0.0, 1e-5);
    EXPECT_NEAR(net->GetLoad(2, "'B2'").real(), D, 1e-5);
}

// Three buses in a row, each with a load and a unit of 0 .. 100 MW on
// 10 P - 0.001 P^2, the lines rated 500 MVA; the last load's benefit is
// 30 D - 0.1 D^2, the others keep the default curve (0.2 a MW up to 2 MW)
// and take nothing. The least cost has one unit at its limit and D = 100 MW,
// where the benefit's slope meets the idle units' 10 a MW. The minimiser
// leaves the idle units a little off 0, along a shift that gains less than
// it resolves.
TEST(DCOPFTest, AConcaveUnitAtItsLimitBesideIdleOnesIsALocalLeastCost)
{
    RawCase raw;
    raw.buses = {BusLine(1, 3, 50, 0, 0, 0, 1.0, 0.0, "'B1'"), BusLine(2, 2, 50, 0, 0, 0, 1.0, 0.0, "'B2'"),
                 BusLine(3, 2, 50, 0, 0, 0, 1.0, 0.0, "'B3'")};
    for (int bus = 1; bus <= 3; ++bus)
        raw.gens.push_back(GenLine(bus, "'1 '", 0, 0, 9999, -9999, 100, 0));
    raw.branches = {RatedBranchLine(1, 2, 0.1, 500.0), RatedBranchLine(2, 3, 0.1, 500.0)};
    auto net = ReadMarket(raw, "1,'1 ',0,100,0,10,-0.001\n2,'1 ',0,100,0,10,-0.001\n3,'1 ',0,100,0,10,-0.001\n",
                          "3,'B3',0,300,0,30,-0.1\n");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const double value = net->DCOPFFlexGD();
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NEAR(value, 1000 - 10 - (3000 - 1000), 1e-6);
    EXPECT_EQ(out.find("no local least cost"), std::string::npos) << out;
    double largest = 0.0, total = 0.0;
    for (const Generator& unit : net->Gens()) {
        largest = std::max(largest, unit.Output.real());
        total += unit.Output.real();
    }
    EXPECT_NEAR(largest, 1.0, 1e-9);
    EXPECT_NEAR(total, 1.0, 1e-4);
    EXPECT_NEAR(net->GetLoad(3, "'B3'").real(), 100.0, 1e-2);
}

// A refused DCOPFFlexGD changes nothing, though its evaluations wrote the
// units' outputs: 200 MW at least at bus 3 cannot come over two lines of 50 MVA.
TEST(DCOPFTest, ARefusedFlexibleGenerationAndDemandLeavesTheOperatingPoint)
{
    RawCase raw = DemandMarket();
    raw.branches = {RatedBranchLine(1, 2, 0.1, 0.0), RatedBranchLine(1, 3, 0.1, 50.0),
                    RatedBranchLine(2, 3, 0.1, 50.0)};
    raw.gens[1] = GenLine(2, "'1 '", 20, 3, 9999, -9999, 300, 0);
    auto net = ReadMarket(raw, ThreeBusSupply(), "2,'B2',0,300,0,30,-0.1\n3,'B3',200,300,0,40,-0.1\n");
    std::vector<std::complex<double>> outputs, demands, voltages;
    for (const Generator& unit : net->Gens())
        outputs.push_back(unit.Output);
    for (const Load& load : net->Loads())
        demands.push_back(load.SP);
    for (const Bus& bus : net->Buses())
        voltages.push_back(bus.V);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(net->DCOPFFlexGD(), -1.0);
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("No DCOPFFlexGD() solution\n"), std::string::npos);
    for (std::size_t k = 0; k < outputs.size(); ++k)
        EXPECT_EQ(net->Gens()[k].Output, outputs[k]) << "unit " << k;
    for (std::size_t k = 0; k < demands.size(); ++k)
        EXPECT_EQ(net->Loads()[k].SP, demands[k]) << "load " << k;
    for (std::size_t i = 0; i < voltages.size(); ++i)
        EXPECT_EQ(net->Buses()[i].V, voltages[i]) << "bus " << i;
}

// The iterations the closing power flow of the demand market's DCOPF takes
// to meet the default tolerances.
constexpr int ClosingFlowIterations = 3;

// A closing power flow that does not converge leaves the voltages of before
// it and the optimum's dispatch, and says so; one that converges says
// nothing. The demand market has lossy lines, so the converged flow moves the swing
// generation off its optimal value by the losses.
TEST(DCOPFTest, ClosingPowerFlowThatFailsKeepsTheVoltagesAndTheOptimum)
{
    struct Case {
        const char* what;
        double (Net::*solve)();
        std::function<void(Net&)> edit;
        bool converges;
    } cases[] = {
        {"DCOPF converging", &Net::DCOPF, [](Net&) {}, true},
        {"DCOPF converging on the last iteration allowed", &Net::DCOPF,
         [](Net& n) { n.NRMaxIter() = ClosingFlowIterations; }, true},
        {"DCOPF one iteration short", &Net::DCOPF, [](Net& n) { n.NRMaxIter() = ClosingFlowIterations - 1; }, false},
        {"DCOPF at the iteration limit", &Net::DCOPF, [](Net& n) { n.NRMaxIter() = 1; }, false},
        {"DCOPFFlexGD at the iteration limit", &Net::DCOPFFlexGD, [](Net& n) { n.NRMaxIter() = 1; }, false},
        // A lone swing unit takes the swing output, unlimited as it may be:
        // no share by range (inf / inf) makes it NaN.
        {"DCOPFFlexD with an unlimited lone swing unit", &Net::DCOPFFlexD,
         [](Net& n) {
             n.CostPAvailable() = false;
             n.Gens()[0].PMax = HUGE_VAL;
         },
         true},
    };
    for (const Case& c : cases) {
        auto reference = ReadMarket(DemandMarket(0.02), ThreeBusSupply(), MarketDemand);
        auto net = ReadMarket(DemandMarket(0.02), ThreeBusSupply(), MarketDemand);
        c.edit(*net);
        std::vector<std::complex<double>> before;
        for (const Bus& bus : net->Buses())
            before.push_back(bus.V);
        testing::internal::CaptureStderr();
        const double value = (net.get()->*c.solve)();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NEAR(value, (reference.get()->*c.solve)(), 1e-6) << c.what;
        const bool said = err.find("did not converge; the voltages stay as they were before it.\n") != std::string::npos;
        EXPECT_EQ(said, !c.converges) << c.what << ": " << err;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const std::complex<double> v = net->Buses()[i].V;
            EXPECT_EQ(v == before[i], !c.converges || i == 0) << c.what << ", bus " << i;
        }
        // The line flows are those of the voltages held: none at the flat start.
        EXPECT_EQ(std::abs(net->TotalLoss()) > 0.0, c.converges) << c.what;
        // The dispatch is the optimum's: the swing output without the losses.
        const double lossless = net->Buses()[0].GenSum.real() - reference->Buses()[0].GenSum.real();
        EXPECT_EQ(std::fabs(lossless) > 1e-4, !c.converges) << c.what;
        for (const Bus& bus : net->Buses())
            EXPECT_TRUE(std::isfinite(bus.GenSum.real())) << c.what;
        for (std::size_t k = 0; k < net->Loads().size(); ++k)
            EXPECT_NEAR(net->Loads()[k].SP.real(), reference->Loads()[k].SP.real(), 1e-6) << c.what;
    }
}

} // namespace
