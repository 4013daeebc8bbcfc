// Admittance matrices, injections, branch refreshes and phase shifters.
#include "ComplexExpect.h"
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

Complex Y(const Net& net, int a, int b)
{
    return {net.G()[a][b], net.B()[a][b]};
}

RawCase TwoBuses(const std::string& branch)
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 2, 4), BusLine(2, 1)};
    c.branches = {branch};
    return c;
}

TEST(Admittance, LinesTransformersAndShiftedTaps)
{
    const Complex y = 1.0 / Complex(0.02, 0.2);
    const Complex jb(0.0, 0.05);
    const Complex shunt(0.02, 0.04);

    auto line = ReadNet(TwoBuses(BranchLine(1, 2, 0.02, 0.2, 0.1)));
    ExpectNear(Y(*line, 0, 0), shunt + y + jb, "line from");
    ExpectNear(Y(*line, 1, 1), y + jb, "line to");
    ExpectNear(Y(*line, 0, 1), -y, "line off-diagonal");

    // RATIO 0 is a unity ratio: with an ANGLE the branch is a phase shifter.
    const Complex unity = std::exp(Complex(0.0, DegToRad(30.0)));
    auto shifter = ReadNet(TwoBuses(BranchLine(1, 2, 0.02, 0.2, 0.1, 0.0, 30.0)));
    ExpectNear(Y(*shifter, 0, 0), shunt + y + jb, "shifter from");
    ExpectNear(Y(*shifter, 1, 1), y + jb, "shifter to");
    ExpectNear(Y(*shifter, 0, 1), -y / std::conj(unity), "shifter from-to");
    ExpectNear(Y(*shifter, 1, 0), -y / unity, "shifter to-from");

    auto transformer = ReadNet(TwoBuses(BranchLine(1, 2, 0.02, 0.2, 0.1, 1.05, 0.0)));
    ExpectNear(Y(*transformer, 0, 0), shunt + (y + jb) / 1.1025, "tap from");
    ExpectNear(Y(*transformer, 1, 1), y + jb, "tap to");
    ExpectNear(Y(*transformer, 0, 1), -y / 1.05, "tap from-to");
    ExpectNear(Y(*transformer, 1, 0), -y / 1.05, "tap to-from");

    const Complex tap = 1.05 * std::exp(Complex(0.0, DegToRad(10.0)));
    auto shifted = ReadNet(TwoBuses(BranchLine(1, 2, 0.02, 0.2, 0.1, 1.05, 10.0)));
    ExpectNear(Y(*shifted, 0, 1), -y / std::conj(tap), "shift from-to");
    ExpectNear(Y(*shifted, 1, 0), -y / tap, "shift to-from");
}

TEST(Admittance, OutOfServiceBranchesContributeNothing)
{
    auto net = ReadNet(TwoBuses(BranchLine(1, 2, 0.02, 0.2, 0.1, 0.0, 0.0, 0)));
    ExpectNear(Y(*net, 0, 0), Complex(0.02, 0.04), "shunt only");
    ExpectNear(Y(*net, 1, 1), 0.0, "nothing");
    ExpectNear(Y(*net, 0, 1), 0.0, "nothing");

    // Not even the end shunts of a branch out of service.
    auto shunted = ReadNet(TwoBuses(BranchLine(1, 2, 0.02, 0.2, 0.1, 0.0, 0.0, 0, "'1 '", {0.1, 0.2, 0.3, 0.4})));
    ExpectNear(Y(*shunted, 0, 0), Complex(0.02, 0.04), "shunt only");
    ExpectNear(Y(*shunted, 1, 1), 0.0, "nothing");
}

// GI + jBI and GJ + jBJ are per unit and sit at the buses themselves: the
// tap, which scales the from side of the series branch and its charging,
// leaves them as they are, and the off-diagonal entries do not see them.
TEST(Admittance, EndShuntsJoinTheirBusesDiagonalsBesideTheTap)
{
    const Complex y = 1.0 / Complex(0.02, 0.2);
    const Complex jb(0.0, 0.05);
    const Complex shunt(0.02, 0.04);
    const EndShunts ends{0.01, 0.05, 0.005, -0.02};
    const Complex from(0.01, 0.05), to(0.005, -0.02);
    struct Case {
        const char* what;
        double ratio, angle;
        Complex tap;
    };
    for (const Case& c : {Case{"line", 0.0, 0.0, 1.0}, Case{"transformer", 1.05, 0.0, 1.05},
                          Case{"shifter", 1.05, 10.0, std::polar(1.05, DegToRad(10.0))}}) {
        auto net = ReadNet(TwoBuses(BranchLine(1, 2, 0.02, 0.2, 0.1, c.ratio, c.angle, 1, "'1 '", ends)));
        ExpectNear(Y(*net, 0, 0), shunt + (y + jb) / std::norm(c.tap) + from, c.what);
        ExpectNear(Y(*net, 1, 1), y + jb + to, c.what);
        ExpectNear(Y(*net, 0, 1), -y / std::conj(c.tap), c.what);
        ExpectNear(Y(*net, 1, 0), -y / c.tap, c.what);
    }

    // A minus sign on a bus number marks the metered end; the shunts stay at
    // their ends.
    auto metered = ReadNet(TwoBuses(BranchLine(-2, 1, 0.02, 0.2, 0.1, 0.0, 0.0, 1, "'1 '", ends)));
    ExpectNear(Y(*metered, 1, 1), y + jb + from, "metered from end");
    ExpectNear(Y(*metered, 0, 0), shunt + y + jb + to, "metered to end");
}

// BINIT is Mvar at 1 pu like BL: on a 50 MVA base 10 Mvar are 0.2 pu. Every
// switched shunt at the bus adds its own; G is left alone.
TEST(Admittance, SwitchedShuntsAddTheirInitialSusceptance)
{
    RawCase c = TwoBuses(BranchLine(1, 2, 0.02, 0.2));
    c.base = 50.0;
    c.shunts = {ShuntLine(2, 10.0), ShuntLine(2, -4.0), ShuntLine(1, 5.0)};
    auto net = ReadNet(c);
    const Complex y = 1.0 / Complex(0.02, 0.2);
    ExpectNear(Y(*net, 1, 1), y + Complex(0.0, 0.12), "two shunts");
    ExpectNear(Y(*net, 0, 0), Complex(0.04, 0.08 + 0.1) + y, "bus and switched shunt");
    ExpectNear(Y(*net, 0, 1), -y, "off-diagonal");

    // Changed in the record, it takes effect when the matrices are formed anew.
    net->Buses()[1].ShuntPtrs[0]->BINIT() = 20.0;
    net->ResetBranches(2);
    ExpectNear(Y(*net, 1, 1), y + Complex(0.0, 0.32), "after ResetBranches");
}

TEST(Admittance, ParallelBranchesAddButNeighboursCountOnce)
{
    RawCase c = TwoBuses(BranchLine(1, 2, 0.0, 0.1));
    c.branches.push_back(BranchLine(1, 2, 0.0, 0.2, 0, 0, 0, 1, "'2 '"));
    auto net = ReadNet(c);
    ExpectNear(Y(*net, 0, 1), Complex(0.0, 15.0), "parallel");
    EXPECT_EQ(net->Buses()[1].Neighbours, (std::vector<int>{0, 0}));
    net->Buses()[1].V = {1.0, -0.1};
    // P_2 = |V1||V2| B_21 sin(theta_21) once: 15 sin(-0.1).
    EXPECT_NEAR(net->NetInj(1).real(), 15.0 * std::sin(-0.1), 1e-12);
    EXPECT_EQ(net->NetInj(5), Complex(0.0, 0.0));
}

TEST(Admittance, NetInjLeavesTheSwingBusAlone)
{
    auto net = ReadNet(TwoBusCase());
    net->Buses()[0].Inj = {7.0, 8.0};
    net->Buses()[1].V = {0.98, -0.05};
    net->NetInj();
    EXPECT_EQ(net->Buses()[0].Inj, Complex(7.0, 8.0));
    EXPECT_EQ(net->Buses()[1].Inj, net->NetInj(1));
}

TEST(Admittance, ResetBranchesRefreshesStatusesAndRebuilds)
{
    auto net = ReadNet(TwoBusCase());
    const Complex before = Y(*net, 0, 1);
    Branch& branch = *net->Buses()[1].BranchPtrs[0];
    branch.ST() = 0;
    EXPECT_FALSE(net->ResetBranches(42));  // unknown bus: nothing happens
    EXPECT_EQ(branch.Status, 1);
    EXPECT_EQ(net->Glob2IntBNum().count(42), 0u);
    EXPECT_EQ(Y(*net, 0, 1), before);

    EXPECT_TRUE(net->ResetBranches(2));
    EXPECT_EQ(branch.Status, 0);
    ExpectNear(Y(*net, 0, 1), 0.0, "out of service");
    EXPECT_EQ(net->Buses()[1].Charging, 0.0);
}

// Buses 1 (swing), 2 (60 MW load) and 3: a phase shifter 1 -> 2 (X 0.1,
// RMA 10, RMI -1 degrees) in parallel with the path 1 - 3 - 2 (X 0.1 each).
// Unshifted, the shifter carries 40 MW.
RawCase PhaseShifterCase(double step, double vma = 30.0, double vmi = 20.0)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1, 60, 0), BusLine(3, 1)};
    c.gens = {GenLine(1, "'1 '", 60, 0)};
    c.branches = {BranchLine(1, 2, 0.0, 0.1, 0, 1.0, 0.0), BranchLine(1, 3, 0.0, 0.1),
                  BranchLine(3, 2, 0.0, 0.1)};
    c.adjustments = {AdjustmentLine(1, 2, 10.0, -1.0, vma, vmi, step)};
    return c;
}

double ShifterFlowMW(Net& net)
{
    return net.Buses()[0].Flows[0].real() * net.PBase();
}

// Swing bus 1 at 1.0 pu feeds 50 MW to bus 2 (held at 1.0 pu) through a
// lossless shifter of X 0.1 and ANGLE phi alone. Bus 1's voltage turned back
// by phi drives the flow: P = sin(theta_1 - phi - theta_2) / X, so theta_2 =
// -phi - asin(0.05) and Q = (1 - cos(asin 0.05)) / X leaves bus 1.
TEST(PhaseShifters, ShiftedBranchFlowMatchesTheHandCalculation)
{
    for (double phi : {10.0, -10.8}) {
        RawCase c;
        c.buses = {BusLine(1, 3), BusLine(2, 2, 50, 0)};
        c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 0, 0)};
        c.branches = {BranchLine(1, 2, 0.0, 0.1, 0.0, 1.0, phi)};
        c.adjustments = {AdjustmentLine(1, 2, 30.0, -30.0, 60.0, 40.0, 1.0)};
        auto net = ReadNet(c);
        net->NRMaxPMis() = net->NRMaxQMis() = 1e-10;
        ASSERT_LT(net->NewtonRaphson(), net->NRMaxIter()) << phi;
        const double delta = std::asin(0.05);
        EXPECT_NEAR(net->GetVolt(2).imag(), -DegToRad(phi) - delta, 1e-9) << phi;
        ExpectNear(net->Buses()[0].Flows[0], Complex(0.5, (1.0 - std::cos(delta)) / 0.1), "from bus 1");
        ExpectNear(net->Buses()[1].Flows[0], Complex(-0.5, (1.0 - std::cos(delta)) / 0.1), "from bus 2");
    }
}

// Stepped to RMI = -1 degree by an unreachable target, the shifter's part
// of Y[1][2] turns by its angle beside the parallel line's, and MakeGB
// keeps the entries while GBMade.
TEST(PhaseShifters, UpdateGBTurnsTheShifterBesideItsParallelBranch)
{
    RawCase c = PhaseShifterCase(1.0, 505.0, 495.0);
    c.branches.push_back(BranchLine(1, 2, 0.0, 0.5, 0, 0, 0, 1, "'2 '"));
    auto net = ReadNet(c);
    ExpectNear(Y(*net, 0, 1), Complex(0.0, 12.0), "both branches");
    net->NewtonRaphson();
    EXPECT_FALSE(net->SetPhaseShifters());
    const Complex shifter = 1.0 / Complex(0.0, 0.1);
    const Complex line = 1.0 / Complex(0.0, 0.5);
    const Complex turn = std::polar(1.0, DegToRad(-1.0));
    ExpectNear(Y(*net, 0, 1), -shifter * turn - line, "turned from-to");
    ExpectNear(Y(*net, 1, 0), -shifter * std::conj(turn) - line, "turned to-from");
    ExpectNear(Y(*net, 0, 0), shifter + line + 1.0 / Complex(0.0, 0.1), "diagonal");
    net->MakeGB();
    ExpectNear(Y(*net, 0, 1), -shifter * turn - line, "kept while GBMade");
}

TEST(PhaseShifters, SteppingBringsTheFlowIntoItsBand)
{
    auto net = ReadNet(PhaseShifterCase(1.0));
    net->NewtonRaphson();
    EXPECT_NEAR(ShifterFlowMW(*net), 40.0, 0.5);
    // Settled at the voltages held, within the band of 20 to 30 MW.
    EXPECT_TRUE(net->SetPhaseShifters());
    net->LineFlows();
    EXPECT_GT(ShifterFlowMW(*net), 20.0);
    EXPECT_LT(ShifterFlowMW(*net), 30.0);
    // The angle survives the next solution, which moves the flow again.
    net->NewtonRaphson();
    EXPECT_LT(ShifterFlowMW(*net), 38.0);
}

TEST(PhaseShifters, PassLimitToleranceAndSteps)
{
    // No adjustment records: one flow computation, then false.
    auto none = ReadNet(TwoBusCase());
    EXPECT_FALSE(none->SetPhaseShifters());
    EXPECT_EQ(none->Buses()[0].Flows.size(), 1u);

    // A band of 200 MW: settled at once, the angle left at 0.
    auto wide = ReadNet(PhaseShifterCase(1.0, 400.0, 0.0));
    wide->NewtonRaphson();
    const double unshifted = ShifterFlowMW(*wide);
    EXPECT_TRUE(wide->SetPhaseShifters());
    EXPECT_DOUBLE_EQ(ShifterFlowMW(*wide), unshifted);

    // STEP 0 or less: no pass limit and the angle never moves.
    for (double step : {0.0, -1.0}) {
        auto fixed = ReadNet(PhaseShifterCase(step));
        fixed->NewtonRaphson();
        const double before = ShifterFlowMW(*fixed);
        EXPECT_FALSE(fixed->SetPhaseShifters()) << step;
        EXPECT_DOUBLE_EQ(ShifterFlowMW(*fixed), before) << step;
    }
}

TEST(PhaseShifters, AnglesStopAtTheirLimits)
{
    // A target of 500 MW is out of reach: the angle falls by 0.2 degrees a
    // pass to RMI = -1 degree and stays there until the 11th pass ends.
    auto net = ReadNet(PhaseShifterCase(1.0, 505.0, 495.0));
    net->NewtonRaphson();
    EXPECT_FALSE(net->SetPhaseShifters());
    net->LineFlows();
    const Bus& from = net->Buses()[0];
    const Bus& to = net->Buses()[1];
    const Complex vk = std::polar(from.V.real(), from.V.imag() + DegToRad(1.0));
    const Complex vm = PolarToRect(to.V);
    const Complex y = 1.0 / Complex(0.0, 0.1);
    EXPECT_NEAR(from.Flows[0].real(), (vk * std::conj(y * (vk - vm))).real(), 1e-12);
}

}  // namespace
