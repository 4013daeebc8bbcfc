// Phase shifters stepped, reset and rebuilt: G, B, the line flows and the
// report agree with the network read from scratch at the same angles.
#include "ComplexExpect.h"
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

// Buses 1 (swing), 2 (load and bus shunt) and 3 (switched shunt). Between
// 1 and 2 a line with charging, listed first, and in parallel the shifter
// '1 ': RATIO 1.04, charging and its ANGLE in degrees. The path 1 - 3 - 2
// closes the loop. The shifter's adjustment steps between -1 and 10 degrees
// towards vma..vmi MW.
RawCase ShifterCase(double angle, double vma = 505.0, double vmi = 495.0)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1, 90, 30, 2, 5), BusLine(3, 1, 20, 5)};
    c.gens = {GenLine(1, "'1 '", 110, 0)};
    c.branches = {BranchLine(1, 2, 0.02, 0.25, 0.06, 0, 0, 1, "'2 '"),
                  BranchLine(1, 2, 0.01, 0.1, 0.04, 1.04, angle, 1, "'1 '"),
                  BranchLine(1, 3, 0.01, 0.12, 0.03), BranchLine(3, 2, 0.015, 0.15, 0.02)};
    c.adjustments = {AdjustmentLine(1, 2, 10.0, -1.0, vma, vmi, 1.0)};
    c.shunts = {ShuntLine(3, 8.0)};
    return c;
}

std::string Report(Net& net)
{
    std::ostringstream out;
    net.PrintFlows(out);
    return out.str();
}

// What each bus sends into its branches is what it injects through Y less
// what its own shunts take.
void ExpectFlowsMatchTheMatrix(Net& net, const std::string& what)
{
    net.LineFlows();
    for (int i = 0; i < static_cast<int>(net.Buses().size()); ++i) {
        const Bus& bus = net.Buses()[i];
        double switched = 0.0;
        for (const PTISwitchedShunt* s : bus.ShuntPtrs)
            switched += s->BINIT();
        const Complex shunt = Complex(bus.GL(), bus.BL() + switched) / net.PBase();
        Complex leaving = bus.V.real() * bus.V.real() * std::conj(shunt);
        for (const Complex& s : bus.Flows)
            leaving += s;
        ExpectNear(leaving, net.NetInj(i), what + ", bus " + std::to_string(bus.I()));
    }
}

// At the voltages net holds: the same G and B, flows, injections, losses
// and report as scratch, a network read with the angles net should have.
void ExpectSameNetwork(Net& net, Net& scratch, const std::string& what)
{
    const int n = static_cast<int>(net.Buses().size());
    ASSERT_EQ(static_cast<int>(scratch.Buses().size()), n) << what;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            ExpectNear({net.G()[a][b], net.B()[a][b]}, {scratch.G()[a][b], scratch.B()[a][b]},
                       what + ", Y " + std::to_string(a) + std::to_string(b));
    for (int i = 0; i < n; ++i) {
        scratch.Buses()[i].V = net.Buses()[i].V;
        scratch.Buses()[i].GenSum = net.Buses()[i].GenSum;
    }
    net.LineFlows();
    scratch.LineFlows();
    for (int i = 0; i < n; ++i) {
        const std::vector<Complex>& flows = net.Buses()[i].Flows;
        ASSERT_EQ(flows.size(), scratch.Buses()[i].Flows.size()) << what;
        for (std::size_t j = 0; j < flows.size(); ++j)
            ExpectNear(flows[j], scratch.Buses()[i].Flows[j], what + ", flow " + std::to_string(i));
        ExpectNear(net.NetInj(i), scratch.NetInj(i), what + ", injection " + std::to_string(i));
    }
    ExpectNear(net.TotalLoss(), scratch.TotalLoss(), what + ", losses");
    EXPECT_EQ(Report(net), Report(scratch)) << what;
    ExpectFlowsMatchTheMatrix(net, what);
}

std::unique_ptr<Net> Solved(const RawCase& c)
{
    auto net = ReadNet(c);
    net->NRMaxPMis() = net->NRMaxQMis() = 1e-12;
    EXPECT_LT(net->NewtonRaphson(), net->NRMaxIter());
    return net;
}

// Out of reach, the 500 MW target drives the angle from 0 down to RMI = -1
// degree exactly; the tap, the charging and the parallel line stay in Y
// through the steps, a reset of the branches and a new build.
TEST(ShiftedNetwork, StepsResetsAndRebuildsAgreeWithTheNetworkReadAtTheirAngle)
{
    auto net = Solved(ShifterCase(3.0));
    auto scratch = ReadNet(ShifterCase(-1.0));
    EXPECT_FALSE(net->SetPhaseShifters());
    ExpectSameNetwork(*net, *scratch, "stepped");
    net->ResetBranches(2);
    ExpectSameNetwork(*net, *scratch, "reset");
    net->NewtonRaphson();
    ExpectSameNetwork(*net, *scratch, "solved");

    // Read afresh, G and B are formed anew by the first solve: the stepped
    // angle survives it, and the solution is the scratch network's.
    auto fresh = ReadNet(ShifterCase(3.0));
    EXPECT_FALSE(fresh->SetPhaseShifters());
    fresh->NRMaxPMis() = fresh->NRMaxQMis() = 1e-12;
    EXPECT_LT(fresh->NewtonRaphson(), fresh->NRMaxIter());
    auto solvedScratch = Solved(ShifterCase(-1.0));
    for (int i = 0; i < 3; ++i)
        ExpectNear(fresh->Buses()[i].V, solvedScratch->Buses()[i].V, "solution " + std::to_string(i));
    ExpectSameNetwork(*fresh, *scratch, "rebuilt");
}

// A half band of 100 pu settles before the first pass: the angle goes back
// to 0 and stays there, in Y as in the flows.
TEST(ShiftedNetwork, TheResetToZeroReachesTheMatrix)
{
    auto net = Solved(ShifterCase(3.0, 20000.0, 0.0));
    EXPECT_TRUE(net->SetPhaseShifters());
    auto scratch = ReadNet(ShifterCase(0.0, 20000.0, 0.0));
    ExpectSameNetwork(*net, *scratch, "reset to 0");
}

// The shifter steers its own flow into 40..50 MW, not the parallel line's
// listed before it.
TEST(ShiftedNetwork, SteppingMeasuresTheShiftersOwnBranch)
{
    auto net = Solved(ShifterCase(0.0, 50.0, 40.0));
    const double unshifted = net->Buses()[0].Flows[1].real() * net->PBase();
    ASSERT_GT(unshifted, 50.0);
    EXPECT_TRUE(net->SetPhaseShifters());
    net->LineFlows();
    const double shifted = net->Buses()[0].Flows[1].real() * net->PBase();
    EXPECT_GT(shifted, 40.0);
    EXPECT_LT(shifted, 50.0);
    ExpectFlowsMatchTheMatrix(*net, "settled");
}

// Two records 1 -> 2 '1 ' of 4 and 7 degrees: as read, each keeps its own
// angle in the flows as in Y; the shifter turns the later one, whose
// admittance it holds, and the earlier keeps its 4 degrees.
TEST(ShiftedNetwork, RecordsOfOneCircuitKeepTheirOwnAngles)
{
    auto duplicated = [](double later) {
        RawCase c = ShifterCase(4.0);
        c.branches.push_back(BranchLine(1, 2, 0.01, 0.2, 0.02, 1.02, later, 1, "'1 '"));
        return c;
    };
    auto net = Solved(duplicated(7.0));
    ExpectFlowsMatchTheMatrix(*net, "as read");
    EXPECT_FALSE(net->SetPhaseShifters());
    auto scratch = ReadNet(duplicated(-1.0));
    ExpectSameNetwork(*net, *scratch, "stepped");
}

}  // namespace
