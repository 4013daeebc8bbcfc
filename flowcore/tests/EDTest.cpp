// Economic dispatch and the least-cost sharing of a bus's generation.
#include "DCOPFTestCases.h"
#include "ED.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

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
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Requested generation cannot be distributed: 700 MW lies "
                                                          "above the summed PMax of the generators in service, 600 "
                                                          "MW.\n"),
              std::string::npos);
    EXPECT_EQ(net->Buses()[1].GenSum, before);
}

// The dispatch a study starts from is refused as ED refuses it, the outputs
// and bus sums as they were, but says nothing: the study goes on.
TEST(EDTest, TheDispatchAStudyStartsFromIsRefusedQuietly)
{
    auto net = ReadMarket(ThreeBusMarket(0.0, 700.0), ThreeBusSupply());
    for (Bus& bus : net->Buses())
        bus.SumGens();
    net->Gens()[1].Output = {2.0, 0.0};
    const std::complex<double> before = net->Buses()[1].GenSum;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DispatchTotalLoad(*net, false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(net->Gens()[1].Output, std::complex<double>(2.0, 0.0));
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
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Requested generation cannot be distributed: 700 MW lies "
                                                          "above the summed PMax of the generators at bus 1, 600 "
                                                          "MW.\n"),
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

// Curves that are not convex: ED and the sharing of a bus end at a local
// least cost, not at the minimiser's start (75 / 75 MW at 2238.75 for the
// first pair).
TEST(EDTest, CurvesNotConvexAreSharedAtALocalLeastCost)
{
    struct Case {
        const char* what;
        std::string curve1, curve2; // of units 1 and 2 in supply lines, 0 to 300 MW
        double load;                // MW
        double p1, p2;              // MW
    } cases[] = {
        {"two concave curves", "0,300,0,20,-0.001", "0,300,0,10,-0.001", 150.0, 0.0, 150.0},
        // Equal marginal cost 10 - 0.002 p1 = 5 + 0.02 p2.
        {"a concave and a convex curve", "0,300,0,10,-0.001", "0,300,0,5,0.01", 300.0, 500.0 / 9, 300.0 - 500.0 / 9},
    };
    for (const Case& c : cases) {
        auto net = ReadMarket(ThreeBusMarket(0.0, c.load), "1,'1 '," + c.curve1 + "\n2,'1 '," + c.curve2 + "\n");
        net->ED();
        EXPECT_NEAR(net->Gens()[0].Output.real() * 100, c.p1, 1e-6) << c.what;
        EXPECT_NEAR(net->Gens()[1].Output.real() * 100, c.p2, 1e-6) << c.what;
        EXPECT_EQ(net->Buses()[1].GenSum.real(), net->Gens()[1].Output.real()) << c.what;

        auto shared = ReadMarket(SharedSwingCase(c.load), "1,'1 '," + c.curve1 + "\n1,'2 '," + c.curve2 + "\n");
        const double cost = shared->Buses()[0].DistributeGens(c.load / 100);
        EXPECT_NEAR(shared->Gens()[0].Output.real() * 100, c.p1, 1e-6) << c.what;
        EXPECT_NEAR(shared->Gens()[1].Output.real() * 100, c.p2, 1e-6) << c.what;
        EXPECT_NEAR(cost, net->Gens()[0].Cost.Cost(c.p1) + net->Gens()[1].Cost.Cost(c.p2), 1e-9 * cost) << c.what;
    }
    // The least cost of the concave pair.
    auto net = ReadMarket(ThreeBusMarket(0.0, 150.0), "1,'1 '," + cases[0].curve1 + "\n2,'1 '," + cases[0].curve2 + "\n");
    EXPECT_NEAR(net->Buses()[0].DistributeGens(0.0) + net->Buses()[1].DistributeGens(1.5), 1477.5, 1e-9);
}

// Where a cost is not a finite number on the whole of a unit's range (-inf
// from 116 MW, the unit at 200 to 300 MW), ED and the sharing of a bus
// refuse, naming the unit and its range, and change nothing; the sharing
// costs 0. Where it is finite on a part (0 to 300 MW), the dispatch keeps
// to that part: a local least cost.
TEST(EDTest, SharingWithoutAFiniteCostIsRefusedNamingTheUnit)
{
    const std::string supply = "1,'1 ',0,300,0,5,0.01\n1,'2 ',0,300,0,10,0,0,-1e300\n";
    const std::string message = "Requested generation cannot be distributed: the supply curve of generator '2 ' at "
                                "bus 1 is not a finite number on its range, 200 MW to 300 MW, and no local least "
                                "cost was found.\n";
    RawCase raw = SharedSwingCase(250.0);
    raw.gens[1] = GenLine(1, "'2 '", 0, 9, 9999, -9999, 300, 200);
    auto net = ReadMarket(raw, supply);
    ASSERT_EQ(net->Gens()[1].Cost.Coefficients.size(), 5u);
    std::vector<Generator>& gens = net->Gens();
    gens[0].Output = {0.25, 0.07};
    gens[1].Output = {0.5, 0.09};
    Bus& bus = net->Buses()[0];
    bus.SumGens();
    const std::complex<double> sum = bus.GenSum;
    testing::internal::CaptureStderr();
    net->ED();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(message), std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(bus.DistributeGens(2.5), 0.0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(message), std::string::npos);
    EXPECT_EQ(gens[0].Output, std::complex<double>(0.25, 0.07));
    EXPECT_EQ(gens[1].Output, std::complex<double>(0.5, 0.09));
    EXPECT_EQ(bus.GenSum, sum);

    auto finitePart = ReadMarket(SharedSwingCase(150.0), supply);
    testing::internal::CaptureStderr();
    finitePart->ED();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(finitePart->Gens()[0].Output.real(), 1.5);
    EXPECT_EQ(finitePart->Gens()[1].Output.real(), 0.0);
}

// A unit whose cost is more than a double holds over part of its range
// (10 p + 3e276 p^60 on 0 to 5 MW) beside a convex or a concave unit: ED
// shares the load at its least cost, the unit at 0, and prints nothing.
TEST(EDTest, ACostBeyondADoubleOnPartOfARangePrintsNothing)
{
    std::string steep = "0,300,0,10";
    for (int power = 2; power < 60; ++power)
        steep += ",0";
    steep += ",3e276"; // 10 p + 3e276 p^60
    for (const char* partner : {"0,300,0,5,0.01", "0,300,0,5,-0.001"}) {
        RawCase raw = ThreeBusMarket(0.0, 150.0);
        raw.gens[0] = GenLine(1, "'1 '", 0, 0, 9999, -9999, 5, 0); // 1e300 at 2.46 MW, inf at 5 MW
        auto net = ReadMarket(raw, "1,'1 '," + steep + "\n2,'1 '," + partner + "\n");
        testing::internal::CaptureStderr();
        net->ED();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << partner;
        EXPECT_EQ(net->Gens()[0].Output.real(), 0.0) << partner;
        EXPECT_NEAR(net->Gens()[1].Output.real() * 100, 150.0, 1e-9) << partner;
    }
}

// Limits a host makes infinite count as the finite stand-in of a bus's
// sharing (ReplaceInfiniteLimits): the outputs are the least-cost ones and
// add up to the load. Where one unit's PMax and another's PMin are infinite
// and the least cost lies beyond the stand-ins (linear costs: nowhere), ED
// refuses and leaves every output. DCOPF refuses such limits (its minimiser takes finite
// bounds only) and leaves every output as it was before it, not as its ED
// wrote it.
TEST(EDTest, InfiniteLimitsSetByAHostGiveFiniteOutputsOrARefusal)
{
    const double inf = HUGE_VAL;
    const double refused = std::nan("");
    const char* const quadratic = ThreeBusSupply();
    const char* const linear = "1,'1 ',0,300,0,10,0\n2,'1 ',0,300,0,20,0\n";
    struct Case {
        const char* what;
        const char* supply;
        double load3;                      // MW
        double pMin1, pMax1, pMin2, pMax2; // MW; infinite as a host sets them
        double p1, p2;                     // MW after ED; NaN where ED refuses
        const char* standing = "";         // the unit a refusal names, and its limit
    } cases[] = {
        // Equal incremental cost, 10 + 0.02 p1 = 20 + 0.02 p2, at 600 and
        // 100 MW, unit 1 beyond the case's 300 MW.
        {"PMax infinite, the load beyond the finite capacity", quadratic, 700.0, 0.0, inf, 0.0, 300.0, 600.0,
         100.0},
        // Equal incremental cost at 200 and -300 MW.
        {"PMin infinite, a load below 0", quadratic, -100.0, 0.0, 300.0, -inf, 300.0, 200.0, -300.0},
        // Unit 2 at its lower limit, unit 1 below the case's 0 MW.
        {"PMax and PMin of one unit infinite", quadratic, -100.0, -inf, inf, 0.0, 300.0, -100.0, 0.0},
        // Equal incremental cost at 325 and -175 MW, within the stand-ins.
        {"PMax of one and PMin of the other infinite", quadratic, 150.0, 0.0, inf, -inf, 300.0, 325.0, -175.0},
        {"PMax of one and PMin of the other infinite, linear costs", linear, 150.0, 0.0, inf, -inf, 300.0,
         refused, refused, "generator '1 ' at bus 1 ends at the finite limit standing in for its infinite PMax"},
        // The stand-in, 150 MW, holds unit 1; with unit 2 fixed at 0 MW the
        // outputs have no other sum.
        {"PMax infinite, a unit at its stand-in", quadratic, 150.0, 0.0, inf, 0.0, 0.0, 150.0, 0.0},
        // The one unit free both ways takes what the other leaves, its stand-in.
        {"PMax and PMin of one unit infinite, the unit at its stand-in", quadratic, 150.0, -inf, inf, 0.0, 0.0,
         150.0, 0.0},
        // Concave curves: the cost falls without end as unit 2 rises, and
        // stops at the stand-ins, 450 and -450 MW (a minimiser stops a hair
        // inside, at 449.99999 / -299.99999 MW).
        {"PMin of one and PMax of the other infinite, concave costs",
         "1,'1 ',0,300,0,20,-0.001\n2,'1 ',0,300,0,10,-0.001\n", 150.0, -inf, 300.0, 0.0, inf, refused, refused,
         "generator '1 ' at bus 2 ends at the finite limit standing in for its infinite PMax"},
        // Stand-ins 400 and -400 MW for a load of -100 MW: unit 2 at its lower one.
        {"unit 2 at the stand-in of its PMin, a negative total", linear, -100.0, 0.0, inf, -inf, 300.0, refused,
         refused, "generator '1 ' at bus 2 ends at the finite limit standing in for its infinite PMin"},
        // Equal incremental cost at 299.9999 and -399.9999 MW, within 1e-6 of the stand-in.
        {"unit 2 within the tolerance of the stand-in of its PMin",
         "1,'1 ',0,300,0,12.000002,0\n2,'1 ',0,300,0,20,0.01\n", -100.0, 0.0, inf, -inf, 300.0, refused, refused,
         "generator '1 ' at bus 2 ends at the finite limit standing in for its infinite PMin"},
        // The same at 399.9999 and -299.9999 MW.
        {"unit 1 within the tolerance of the stand-in of its PMax",
         "1,'1 ',0,300,0,10,0.01\n2,'1 ',0,300,0,17.999998,0\n", 100.0, 0.0, inf, -inf, 300.0, refused, refused,
         "generator '1 ' at bus 1 ends at the finite limit standing in for its infinite PMax"},
    };
    for (const Case& c : cases) {
        auto net = ReadMarket(ThreeBusMarket(0.0, c.load3), c.supply);
        std::vector<Generator>& gens = net->Gens();
        gens[0].PMin = c.pMin1 / net->PBase();
        gens[0].PMax = c.pMax1 / net->PBase();
        gens[1].PMin = c.pMin2 / net->PBase();
        gens[1].PMax = c.pMax2 / net->PBase();
        const std::vector<std::complex<double>> before{{0.0, 0.5}, {0.0, -0.5}};
        const auto setOutputs = [&] {
            gens[0].Output = before[0];
            gens[1].Output = before[1];
            for (Bus& bus : net->Buses())
                bus.SumGens();
        };
        setOutputs();
        testing::internal::CaptureStderr();
        net->ED();
        const std::string err = testing::internal::GetCapturedStderr();
        if (std::isnan(c.p1)) {
            EXPECT_NE(err.find(std::string("Requested generation cannot be distributed: ") + c.standing +
                               "; one unit's PMax and another's PMin are infinite, and the least cost lies beyond "
                               "the finite limits standing in for them.\n"),
                      std::string::npos)
                << c.what;
            EXPECT_EQ(gens[0].Output, before[0]) << c.what;
            EXPECT_EQ(gens[1].Output, before[1]) << c.what;
            EXPECT_EQ(net->Buses()[1].GenSum, before[1]) << c.what;
        } else {
            EXPECT_EQ(err, "") << c.what;
            EXPECT_NEAR(gens[0].Output.real() * net->PBase(), c.p1, 1e-6) << c.what;
            EXPECT_NEAR(gens[1].Output.real() * net->PBase(), c.p2, 1e-6) << c.what;
            EXPECT_NEAR(gens[0].Output.real() + gens[1].Output.real(), c.load3 / net->PBase(), 1e-12) << c.what;
            EXPECT_EQ(net->Buses()[1].GenSum.real(), gens[1].Output.real()) << c.what;
        }
        setOutputs();
        testing::internal::CaptureStderr();
        EXPECT_EQ(net->DCOPF(), -1.0) << c.what;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("No DCOPF solution\n"), std::string::npos) << c.what;
        EXPECT_EQ(gens[0].Output, before[0]) << c.what;
        EXPECT_EQ(gens[1].Output, before[1]) << c.what;
        EXPECT_EQ(net->Buses()[1].GenSum, before[1]) << c.what;
    }
}

// A refused sharing of a bus costs 0: linear costs, one unit's PMax and the
// other's PMin infinite, so the least cost lies beyond the stand-ins.
TEST(EDTest, ARefusedSharingOfABusCostsNothing)
{
    auto net = ReadMarket(SharedSwingCase(150.0), "1,'1 ',0,300,0,10,0\n1,'2 ',0,300,0,20,0\n");
    std::vector<Generator>& gens = net->Gens();
    gens[0].PMax = HUGE_VAL;
    gens[1].PMin = -HUGE_VAL;
    testing::internal::CaptureStderr();
    EXPECT_EQ(net->Buses()[0].DistributeGens(1.5), 0.0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Requested generation cannot be distributed: "),
              std::string::npos);
}

// A unit whose PMax lies below its PMin (a condenser: PT -9, PB 0 MW) is
// held at PMax, the others share the rest at least cost, and nothing is
// written: by ED and by the DC optimal power flow.
TEST(EDTest, AUnitWhosePMaxLiesBelowItsPMinIsHeldAtPMax)
{
    const std::function<void(Net&)> studies[] = {[](Net& net) { net.ED(); }, [](Net& net) { net.DCOPF(); }};
    for (const auto& study : studies) {
        auto net = ReadMarket(ThreeBusMarket(0.0, 150.0), ThreeBusSupply());
        std::vector<Generator>& gens = net->Gens();
        gens[1].PMin = 0.0;
        gens[1].PMax = -0.09;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        study(*net);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(gens[1].Output.real(), -0.09);
        EXPECT_NEAR(gens[0].Output.real(), 1.59, 1e-9);
    }
}

// The stand-in of an infinite limit counts the total load and the finite
// limits, not the outputs: equal linear costs share 150 MW in proportion to
// the ranges, 450 MW of the stand-in and 300 MW, as 90 and 60 MW, and a
// second and a tenth ED of the unchanged network give every output as the
// first did, bit for bit.
TEST(EDTest, RepeatedDispatchWithInfiniteLimitsKeepsEveryOutput)
{
    auto net = ReadMarket(ThreeBusMarket(0.0, 150.0), "1,'1 ',0,300,0,10,0\n2,'1 ',0,300,0,10,0\n");
    std::vector<Generator>& gens = net->Gens();
    gens[0].PMax = HUGE_VAL;
    net->ED();
    const std::vector<std::complex<double>> first{gens[0].Output, gens[1].Output};
    EXPECT_NEAR(first[0].real() * net->PBase(), 90.0, 1e-9);
    EXPECT_NEAR(first[1].real() * net->PBase(), 60.0, 1e-9);
    for (int run = 2; run <= 10; ++run) {
        net->ED();
        if (run == 2 || run == 10) {
            EXPECT_EQ(gens[0].Output, first[0]) << "run " << run;
            EXPECT_EQ(gens[1].Output, first[1]) << "run " << run;
        }
    }
}

} // namespace
