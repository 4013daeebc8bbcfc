// Gauss-Seidel power flow.
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

// Runs with a tolerance of 1e-9 and a cap of 5000 sweeps, so the solution file is matched to
// within 1e-5. GetVolt gives the magnitude as the real part and the angle in radians as the
// imaginary part. GetGen reports MW, not per unit.
TEST(GaussSeidel, ReproducesTheIeee14SolutionToItsTolerance)
{
    auto net = ReadIeee14();
    net->GSMaxVmis() = 1e-9;
    net->GSMaxIter() = 5000;
    const double sweeps = net->GaussSeidel();
    EXPECT_GT(sweeps, 1.0);
    EXPECT_LT(sweeps, 5000.0);
    for (const BusSolution& row : Ieee14Solution()) {
        const Complex v = net->GetVolt(row.bus);
        EXPECT_NEAR(v.real(), row.vm, 1e-5) << "bus " << row.bus;
        EXPECT_NEAR(RadToDeg(v.imag()), row.va, 1e-5) << "bus " << row.bus;
    }
    EXPECT_NEAR(net->GetGen(1, "'1 '").real(), 232.39, 0.01);

    // At the default tolerance of 1e-4 the result is close, not exact.
    auto coarse = ReadIeee14();
    // At the default settings the run must stop below the 200 sweeps that the NaN case below
    // expects.
    EXPECT_LT(coarse->GaussSeidel(), 200.0);
    EXPECT_NEAR(coarse->GetVolt(14).real(), 1.03552995, 2e-3);
}

TEST(GaussSeidel, NoSweepStillComputesTheSwingAndTheFlows)
{
    // Two ways of allowing no sweep at all: a zero tolerance and a zero iteration cap. Both must
    // return 0 sweeps.
    for (bool zeroTolerance : {true, false}) {
        auto net = ReadNet(TwoBusCase());
        // V is stored as polar (magnitude, angle). This value is off the flat start, so reading
        // back 1.0 at 0 shows the run resets to the start profile before it checks whether to
        // sweep.
        net->Buses()[1].V = {0.9, -0.2};
        if (zeroTolerance)
            net->GSMaxVmis() = 0.0;
        else
            net->GSMaxIter() = 0;
        EXPECT_EQ(net->GaussSeidel(), 0.0);
        EXPECT_EQ(net->GetVolt(2), Complex(1.0, 0.0));  // the start profile
        const Bus& swing = net->Buses()[0];
        // With no sweep the swing still gets its one flow record, its generator output, GenSum and
        // net injection, all equal.
        EXPECT_EQ(swing.Flows.size(), 1u);
        EXPECT_EQ(swing.GenPtrs[0]->Output, swing.GenSum);
        EXPECT_EQ(swing.GenSum, net->NetInj(0));
    }
}

TEST(GaussSeidel, OmegaWeighsThePreviousVoltage)
{
    auto plain = ReadNet(TwoBusCase());
    auto weighted = ReadNet(TwoBusCase());
    plain->GSMaxIter() = weighted->GSMaxIter() = 1;
    weighted->GSOmega() = 0.5;
    plain->GaussSeidel();
    weighted->GaussSeidel();
    // Both voltages are turned to rectangular form. With an omega of 0.5 the new value is the
    // midpoint of the flat start (1, 0) and the plain update: real part 0.5·(gs + 1), imaginary
    // part 0.5·gs.
    const Complex gs = PolarToRect(plain->Buses()[1].V);
    const Complex mean = PolarToRect(weighted->Buses()[1].V);
    EXPECT_NEAR(mean.real(), 0.5 * (gs.real() + 1.0), 1e-12);
    EXPECT_NEAR(mean.imag(), 0.5 * gs.imag(), 1e-12);
}

// A flat start with no shunts injects exactly 0, so the first sweep finds
// the generator bus needing its load's Q, here exactly its limit: at the
// limit is held there.
TEST(GaussSeidel, ANeedEqualToALimitHoldsTheBusThere)
{
    struct Case {
        double ql, qMax, qMin;
        int type;
    };
    for (const Case& k : {Case{20, 20, -20, 5}, Case{-20, 20, -20, 6}}) {
        RawCase c = TwoBusCase();
        c.buses[1] = BusLine(2, 2, 10, k.ql);
        c.gens.push_back(GenLine(2, "'1 '", 0, 0, k.qMax, k.qMin));
        // The line has no charging, so the flat start injects exactly zero and the need is exactly
        // ql.
        c.branches = {BranchLine(1, 2, 0.01, 0.1)};
        auto net = ReadNet(c);
        net->GSMaxIter() = 1;
        net->GaussSeidel();
        const Bus& bus = net->Buses()[1];
        EXPECT_EQ(bus.Type, k.type) << k.ql;
        // GenSum's Mvar must equal the limit sum exactly, not just come close to it.
        EXPECT_EQ(bus.GenSum.imag(), k.type == 5 ? bus.QMaxSum : bus.QMinSum) << k.ql;
    }
}

TEST(GaussSeidel, IsolatedTypeIsReportedInTheFirstSweepOnly)
{
    RawCase c = TwoBusCase();
    // Bus 3 is read as type 4 at 0.97 pu and has no generator.
    c.buses.push_back(BusLine(3, 4, 0, 0, 0, 0, 0.97, 0.0));
    c.branches.push_back(BranchLine(2, 3, 0.01, 0.1));
    auto net = ReadNet(c);
    // Reading leaves the types as read; the first sweep's check retypes it.
    EXPECT_EQ(net->Buses()[2].Type, 4);
    net->GSMaxIter() = 3;
    net->GSMaxVmis() = 1e-12;
    // Both streams are captured over three sweeps. A single line on each stream shows the type
    // report and the error come only from the first sweep.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    net->GaussSeidel();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // Its type after the first check: no generators, so QMinSum = QMaxSum = 0.
    EXPECT_TRUE(out == "Bus type = 5\n" || out == "Bus type = 6\n") << out;
    EXPECT_EQ(err, "Unknown bus type\n");
}

TEST(GaussSeidel, OnlyTheSwingBusesFirstGeneratorReceivesItsGeneration)
{
    RawCase c = TwoBusCase();
    // The second unit's scheduled 11 MW and 3 Mvar stay as read. The first takes the roughly 50 MW
    // balance, and GenSum holds only its output.
    c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(1, "'2 '", 11, 3)};
    auto net = ReadNet(c);
    net->GaussSeidel();
    const Bus& swing = net->Buses()[0];
    EXPECT_NEAR(swing.GenPtrs[0]->Output.real(), 0.5, 0.01);
    EXPECT_EQ(swing.GenPtrs[1]->Output, Complex(0.11, 0.03));
    EXPECT_EQ(swing.GenSum, swing.GenPtrs[0]->Output);
}

TEST(GaussSeidel, TheSwingGenerationGoesToTheFirstGeneratorInService)
{
    RawCase c = TwoBusCase();
    // The out-of-service first unit keeps its schedule. The in-service second unit receives the
    // swing generation.
    c.gens = {GenLine(1, "'1 '", 11, 3, 9999, -9999, 9999, -9999, 0), GenLine(1, "'2 '", 0, 0)};
    auto net = ReadNet(c);
    net->GaussSeidel();
    const Bus& swing = net->Buses()[0];
    EXPECT_EQ(swing.GenPtrs[0]->Output, Complex(0.11, 0.03));
    EXPECT_NEAR(swing.GenPtrs[1]->Output.real(), 0.5, 0.01);
    EXPECT_EQ(swing.GenSum, swing.GenPtrs[1]->Output);
}

TEST(GaussSeidel, AVoltageThatIsNotANumberIsNonConvergence)
{
    auto net = ReadNet(TwoBusCase());
    // A NaN specified power spreads into the voltages. The run is expected to report 200 sweeps
    // instead of converging early.
    net->Loads()[0].SP = {std::numeric_limits<double>::quiet_NaN(), 0.0};
    EXPECT_EQ(net->GaussSeidel(), 200.0);
}

}  // namespace
