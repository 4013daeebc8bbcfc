// The element classes, the cost curve and the conversions.
#include "FlowcoreTestCases.h"
#include "PiecewiseLinearCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace flowcore_test;

namespace {

TEST(CostCurve, PolynomialAndDefaultCurves)
{
    const CostCurve byDefault;
    EXPECT_DOUBLE_EQ(byDefault.Cost(1.0), 0.2);
    EXPECT_DOUBLE_EQ(byDefault.Cost(-5.0), -1.0);  // not limited to [0, 2]
    EXPECT_DOUBLE_EQ(CostCurve({7.0}, 0, 1).Cost(123.0), 7.0);
    EXPECT_DOUBLE_EQ(CostCurve({0.0, 20.0, 0.01}, 0, 100).Cost(10.0), 201.0);
    EXPECT_DOUBLE_EQ(CostCurve({}, 0, 1).Cost(3.0), 0.0);
}

TEST(CostCurve, PiecewiseLinearInterpolatesAndClamps)
{
    struct Case {
        double x, expected;
    };
    const CostCurve curve = PiecewiseLinearCurve({0, 10}, {0, 100}, 0, 10);
    for (const Case& c : {Case{5, 50}, Case{-3, 0}, Case{12, 100}, Case{10, 100}})
        EXPECT_DOUBLE_EQ(curve.Cost(c.x), c.expected) << "x = " << c.x;

    // At a shared breakpoint the lower segment is used: both give 10 at 1,
    // but their slopes differ so the segment shows in the clamped evaluation.
    const CostCurve kinked = PiecewiseLinearCurve({0, 1, 2}, {0, 10, 30}, 0, 2);
    EXPECT_DOUBLE_EQ(kinked.Cost(1.0), 10.0);
    EXPECT_DOUBLE_EQ(kinked.Cost(1.5), 20.0);

    EXPECT_DOUBLE_EQ(PiecewiseLinearCurve({4}, {9}, 0, 10).Cost(-100), 9.0);
    // A cleared curve gives 0.
    CostCurve cleared;
    cleared.Clear();
    EXPECT_DOUBLE_EQ(cleared.Cost(1.0), 0.0);

    // Inside the range beyond the points the end segment nearer goes on
    // (slope 1000 / 85.63): never 0, and within the per-unit round trip's
    // rounding of an end point (114.37 MW back as 114.36999999999999) the
    // point's value.
    const CostCurve inside = PiecewiseLinearCurve({114.37, 200}, {1000, 2000}, 0, 300);
    const double slope = 1000 / 85.63;
    for (const Case& c : {Case{114.36999999999999, 1000}, Case{200.00000000000003, 2000},
                          Case{114.36, 1000 - 0.01 * slope}, Case{200.01, 2000 + 0.01 * slope}, Case{0, 1000 - 114.37 * slope},
                          Case{300, 2000 + 100 * slope}})
        EXPECT_NEAR(inside.Cost(c.x), c.expected, 1e-12 * std::fabs(c.expected)) << "x = " << c.x;
}

TEST(CostCurve, AssignCopiesOnlyTheVectorsOfItsKind)
{
    CostCurve source = PiecewiseLinearCurve({0, 1}, {2, 3}, 0, 1);
    source.Coefficients = {9.0};
    CostCurve target;
    target.Assign(source);
    EXPECT_FALSE(target.Polynomial);
    EXPECT_TRUE(target.Coefficients.empty());
    EXPECT_EQ(target.Points.size(), 2u);
    target = target;
    EXPECT_EQ(target.Values.size(), 2u);
}

TEST(Conversions, AnglesAndPolarForms)
{
    EXPECT_DOUBLE_EQ(DegToRad(180.0), 3.141592653589793);
    EXPECT_DOUBLE_EQ(RadToDeg(3.141592653589793 / 2), 90.0);
    const std::complex<double> polar = RectToPolar({0.0, 2.0});
    EXPECT_DOUBLE_EQ(polar.real(), 2.0);
    EXPECT_DOUBLE_EQ(polar.imag(), 3.141592653589793 / 2);
    const std::complex<double> rect = PolarToRect({2.0, 3.141592653589793 / 2});
    EXPECT_NEAR(rect.real(), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(rect.imag(), 2.0);
}

TEST(Bus, ConstructionTakesTheRecordAndTheVoltageBand)
{
    PTIBus record;
    record.I() = 4;
    record.IDE() = 2;
    record.VM() = 1.02;
    record.VA() = -30.0;
    record.GL() = 5.0;
    record.BL() = 7.0;
    const Bus bus(record);
    EXPECT_EQ(bus.Type, 2);
    EXPECT_EQ(bus.Index, -1);
    EXPECT_DOUBLE_EQ(bus.V.real(), 1.02);
    EXPECT_DOUBLE_EQ(bus.V.imag(), DegToRad(-30.0));
    EXPECT_EQ(bus.YShunt, std::complex<double>(5.0, 7.0));
    EXPECT_DOUBLE_EQ(bus.MVABase, 100.0);
    const std::array<double, 12> band = {10.0, 0.975, 1.025, 0.025, 16000.0, -31200.0,
                                         15210.0, 16000.0, -32800.0, 16810.0, 0.95, 1.05};
    for (std::size_t k = 0; k < band.size(); ++k)
        EXPECT_NEAR(bus.VBand[k], band[k], 1e-8) << k;
}

// Elements made directly report bad data and go on: a bus keeps an unknown
// type, a conversion on a base that is no positive number changes nothing and
// fails, and so does a bus whose branch list holds a branch of other buses.
TEST(Bus, BadDataIsReportedAndChangesNothing)
{
    PTIBus record;
    record.IDE() = 7;
    testing::internal::CaptureStderr();
    const Bus odd(record);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " Unknown bus type\n");
    EXPECT_EQ(odd.Type, 7);

    record.IDE() = 1;
    record.GL() = 5.0;
    Bus bus(record);
    bus.MVABase = 0.0;
    Generator gen;
    gen.Output = {50.0, 10.0};
    gen.MVABase = std::numeric_limits<double>::quiet_NaN();
    Load load;
    load.SP = {30.0, 5.0};
    load.MVABase = -100.0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bus.PerUnit());
    EXPECT_FALSE(gen.PerUnit());
    EXPECT_FALSE(load.PerUnit());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Power base cannot be zero or negative.\n"
              "Power base cannot be zero or negative.\n"
              "Power base cannot be zero or negative.\n");
    EXPECT_EQ(bus.YShunt, std::complex<double>(5.0, 0.0));
    EXPECT_EQ(gen.Output, std::complex<double>(50.0, 10.0));
    EXPECT_EQ(load.SP, std::complex<double>(30.0, 5.0));

    auto net = ReadIeee14();
    Bus& bus2 = net->Buses()[1];
    Branch stray(PTIBranch{});
    stray.FromIndex = 5;
    stray.ToIndex = 6;
    stray.Status = 0;
    bus2.BranchPtrs.push_back(&stray);
    const std::vector<int> neighbours = bus2.Neighbours;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bus2.UpdateBranches());
    EXPECT_FALSE(net->ResetBranches(2));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Wrong Bus/Branch combination\nWrong Bus/Branch combination\n");
    EXPECT_EQ(bus2.Neighbours, neighbours);
    EXPECT_EQ(stray.Status, 0);
    bus2.BranchPtrs.pop_back();
}

TEST(Bus, CopiesShareThePointersButNotTheDerivedSums)
{
    auto net = ReadIeee14();
    Bus& original = net->Buses()[1];
    ASSERT_FALSE(original.GenPtrs.empty());
    const Bus copy(original);
    EXPECT_EQ(copy.GenPtrs, original.GenPtrs);
    EXPECT_EQ(copy.BranchPtrs, original.BranchPtrs);
    EXPECT_EQ(copy.LoadPtrs, original.LoadPtrs);
    EXPECT_EQ(copy.GenSum, std::complex<double>(0.0, 0.0));
    EXPECT_EQ(copy.Charging, 0.0);
    EXPECT_NE(original.Charging, 0.0);

    Bus assigned(net->Buses()[5]);
    assigned.SumGens();
    const double ownQMax = assigned.QMaxSum;
    assigned = original;
    EXPECT_EQ(assigned.QMaxSum, ownQMax);
    EXPECT_EQ(assigned.I(), original.I());
}

TEST(Bus, PerUnitCountsChargingOfInServiceBranchesAndEveryShunt)
{
    RawCase c = TwoBusCase();
    c.buses.push_back(BusLine(3, 1, 0, 0, 10, 20));
    c.branches.push_back(BranchLine(2, 3, 0.01, 0.1, 0.3, 0, 0, 0));
    c.shunts = {ShuntLine(2, 15.0), ShuntLine(2, 5.0)};
    auto net = ReadNet(c);
    const Bus& two = net->Buses()[1];
    EXPECT_DOUBLE_EQ(two.Charging, 0.01);        // half of 0.02; the 0.3 branch is out
    EXPECT_DOUBLE_EQ(two.BShunt, 0.2);           // (15 + 5) / 100
    EXPECT_DOUBLE_EQ(two.YShunt.imag(), 0.21);
    EXPECT_EQ(net->Buses()[2].YShunt, std::complex<double>(0.1, 0.2));
}

// Bus 1 is the from end of a transformer of RATIO 1.05 with B 0.04 and end
// shunts, bus 2 its to end and the from end of a line of B 0.06 to bus 3.
// The charging sits on the line side of the tap, so bus 1 sees 0.02 / 1.05^2;
// YShunt holds what G + jB holds on the diagonal beside the series parts.
TEST(Bus, ChargingAndShuntsOfATappedBranchAsTheMatrixTakesThem)
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 3, 4), BusLine(2, 1), BusLine(3, 1)};
    c.branches = {BranchLine(1, 2, 0.01, 0.1, 0.04, 1.05, 5.0, 1, "'1 '", {0.01, 0.02, 0.03, 0.04}),
                  BranchLine(2, 3, 0.02, 0.2, 0.06)};
    auto net = ReadNet(c);
    const std::vector<Bus>& buses = net->Buses();
    EXPECT_NEAR(buses[0].Charging, 0.02 / 1.1025, 1e-15);
    EXPECT_NEAR(buses[1].Charging, 0.02 + 0.03, 1e-15);
    EXPECT_NEAR(buses[2].Charging, 0.03, 1e-15);
    const std::complex<double> expected[] = {{0.03 + 0.01, 0.04 + 0.02 + 0.02 / 1.1025},
                                             {0.03, 0.04 + 0.02 + 0.03},
                                             {0.0, 0.03}};
    const std::complex<double> transformer = 1.0 / std::complex<double>(0.01, 0.1);
    const std::complex<double> line = 1.0 / std::complex<double>(0.02, 0.2);
    const std::complex<double> series[] = {transformer / 1.1025, transformer + line, line};
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(std::abs(buses[a].YShunt - expected[a]), 0.0, 1e-15) << a;
        const std::complex<double> diagonal(net->G()[a][a], net->B()[a][a]);
        EXPECT_NEAR(std::abs(buses[a].YShunt + series[a] - diagonal), 0.0, 1e-12) << a;
    }
}

TEST(Bus, SumGensTakesReactiveLimitsFromTheRecords)
{
    RawCase c = TwoBusCase();
    c.gens = {GenLine(1, "'1 '", 10, 5, 40, -20, 80, 10), GenLine(1, "'2 '", 20, 1, 60, -10, 50, 0)};
    auto net = ReadNet(c);
    Bus& swing = net->Buses()[0];
    swing.GenPtrs[0]->QMax = 123.0;  // the per-unit member is not what SumGens reads
    swing.SumGens();
    EXPECT_DOUBLE_EQ(swing.QMaxSum, 1.0);
    EXPECT_DOUBLE_EQ(swing.QMinSum, -0.3);
    EXPECT_DOUBLE_EQ(swing.PMaxSum, 1.3);
    EXPECT_DOUBLE_EQ(swing.PMinSum, 0.1);
    EXPECT_NEAR(swing.GenSum.real(), 0.3, 1e-15);
    EXPECT_NEAR(swing.GenSum.imag(), 0.06, 1e-15);
}

// With a summed range each generator takes its lower limit and a share of
// the rest in proportion to its range. Without one each keeps its output
// held and takes an equal part of the change: its own exactly when the
// total is their sum.
TEST(Bus, SharingIsProportionalToRangesOrWithoutRangeKeepsTheOutputsHeld)
{
    RawCase c = TwoBusCase();
    c.gens = {GenLine(1, "'1 '", 0, 0, 10, -10, 100, 0), GenLine(1, "'2 '", 0, 0, 50, -10, 300, 0)};
    auto net = ReadNet(c);
    Bus& swing = net->Buses()[0];
    swing.ShareGensQ(0.4);  // lower limits -0.1 each, ranges 0.2 and 0.6 share the other 0.6
    EXPECT_DOUBLE_EQ(swing.GenPtrs[0]->Output.imag(), 0.05);
    EXPECT_DOUBLE_EQ(swing.GenPtrs[1]->Output.imag(), 0.35);
    swing.ShareGensP(2.0);  // ranges 1 and 3
    EXPECT_DOUBLE_EQ(swing.GenPtrs[0]->Output.real(), 0.5);
    EXPECT_DOUBLE_EQ(swing.GenPtrs[1]->Output.real(), 1.5);
    EXPECT_DOUBLE_EQ(swing.GenPtrs[1]->Output.imag(), 0.35);

    for (Generator* gen : swing.GenPtrs)
        gen->PMin = gen->PMax = 1.0;
    swing.ShareGensP(0.8);  // from 0.5 and 1.5
    EXPECT_DOUBLE_EQ(swing.GenPtrs[0]->Output.real(), -0.1);
    EXPECT_DOUBLE_EQ(swing.GenPtrs[1]->Output.real(), 0.9);

    swing.GenPtrs[0]->Output.real(0.3);
    swing.GenPtrs[1]->Output.real(0.9);
    swing.ShareGensP(0.3 + 0.9);
    EXPECT_EQ(swing.GenPtrs[0]->Output.real(), 0.3);
    EXPECT_EQ(swing.GenPtrs[1]->Output.real(), 0.9);

    swing.GenPtrs[0]->Output.real(0.0);
    swing.GenPtrs[1]->Output.real(0.0);
    swing.ShareGensP(0.8);
    EXPECT_DOUBLE_EQ(swing.GenPtrs[0]->Output.real(), 0.4);
    EXPECT_DOUBLE_EQ(swing.GenPtrs[1]->Output.real(), 0.4);

    for (Generator* gen : swing.GenPtrs)
        gen->QMin = gen->QMax = 0.5;
    swing.ShareGensQ(0.8);  // from 0.05 and 0.35
    EXPECT_DOUBLE_EQ(swing.GenPtrs[0]->Output.imag(), 0.25);
    EXPECT_DOUBLE_EQ(swing.GenPtrs[1]->Output.imag(), 0.55);
}

}  // namespace
