// Admittance matrices, injections, reactive-limit check, mismatch layout and
// the Jacobian against finite differences of the injections.

#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <complex>
#include <fstream>

using namespace solvertest;
using Complex = std::complex<double>;

namespace {

Complex Y(const Net& net, int i, int k)
{
    return {net.GetG()[i][k], net.GetB()[i][k]};
}

Complex Phasor(const Bus& bus)
{
    return std::polar(bus.VoltMag, bus.VoltAngle);
}

// Injections in the order of the mismatch vector: P of buses 1 .. n-1, then
// Q of the buses of PQIndx.
std::vector<double> InjectionVector(Net& net)
{
    std::vector<double> values;
    const int n = static_cast<int>(net.Buses.size());
    for (int i = 1; i < n; ++i)
        values.push_back(net.NetInj(i).real());
    for (int p : net.PQIndx)
        values.push_back(net.NetInj(p).imag());
    return values;
}

// Compares every column of Jac with central differences of the injections.
void ExpectJacobianMatchesDifferences(Net& net)
{
    net.DelPQ();
    net.MakeJac();
    const int n = static_cast<int>(net.Buses.size());
    const int size = (n - 1) + static_cast<int>(net.PQIndx.size());
    ASSERT_EQ(net.GetJac().num_rows(), size);
    const double h = 1e-6;
    for (int c = 0; c < size; ++c) {
        double& x = c < n - 1 ? net.Buses[c + 1]->VoltAngle
                              : net.Buses[net.PQIndx[c - (n - 1)]]->VoltMag;
        const double saved = x;
        x = saved + h;
        const std::vector<double> up = InjectionVector(net);
        x = saved - h;
        const std::vector<double> down = InjectionVector(net);
        x = saved;
        for (int r = 0; r < size; ++r)
            EXPECT_NEAR(net.GetJac()[r][c], (up[r] - down[r]) / (2 * h), 1e-6)
                << "row " << r << " column " << c;
    }
}

} // namespace

TEST(SolverAdmittance, ParallelCircuitsAddUpAndInjectionCountsEachNeighbourOnce)
{
    auto net = NetFromRaw(ThreeBusCase());
    ASSERT_TRUE(net->GBMade);
    const int b2 = net->FindBusIndex(2);
    const int b3 = net->FindBusIndex(3);
    const Complex parallel = 1.0 / Complex(0.06, 0.18) + 1.0 / Complex(0.04, 0.12);
    EXPECT_NEAR(std::abs(Y(*net, b2, b3) + parallel), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(Y(*net, b3, b2) + parallel), 0.0, 1e-12);
    // Diagonal: series admittances of every attached line plus half charging.
    const Complex y33 = 1.0 / Complex(0.08, 0.24) + parallel + Complex(0, (0.025 + 0.02 + 0.01) / 2);
    EXPECT_NEAR(std::abs(Y(*net, b3, b3) - y33), 0.0, 1e-12);

    // S_i = V_i conj(sum_k Y_ik V_k) at a non-flat state.
    BusByNumber(*net, 2).VoltAngle = -0.05;
    BusByNumber(*net, 3).VoltAngle = -0.12;
    BusByNumber(*net, 3).VoltMag = 0.97;
    for (int i = 0; i < 3; ++i) {
        Complex current = 0.0;
        for (int k = 0; k < 3; ++k)
            current += Y(*net, i, k) * Phasor(*net->Buses[k]);
        const Complex expected = Phasor(*net->Buses[i]) * std::conj(current);
        const Complex injection = net->NetInj(i);
        EXPECT_NEAR(std::abs(injection - expected), 0.0, 1e-12) << "bus index " << i;
        EXPECT_EQ(net->Buses[i]->Injection, injection);
        const Bus& bus = *net->Buses[i];
        EXPECT_EQ(bus.Mismatch, bus.GenSum - bus.LoadSum - injection);
    }
}

TEST(SolverAdmittance, SwitchedShuntChangesOnlyTheSusceptanceDiagonal)
{
    const std::vector<std::string> buses = {BusLine(1, 3), BusLine(2, 1, 10, 5)};
    const std::vector<std::string> branches = {BranchLine(1, 2, 0.01, 0.1)};
    auto plain = NetFromRaw(RawCase(buses, {GenLine(1, 0)}, branches));
    auto shunted = NetFromRaw(RawCase(buses, {GenLine(1, 0)}, branches, {},
                                      {"2, 1, 1.1, 0.9, 0, 1.0, 25.0, 1, 25.0"}));
    const int k = shunted->FindBusIndex(2);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(shunted->GetG()[i][j], plain->GetG()[i][j]);
            const double extra = i == k && j == k ? 0.25 : 0.0;
            EXPECT_DOUBLE_EQ(shunted->GetB()[i][j], plain->GetB()[i][j] + extra);
        }
}

// The dense G and B are copies of the entries MakeGB built: a rebuild after
// a change of the data shows in the next read, and every element off the
// branches' ends is an exact 0.
TEST(SolverAdmittance, DenseMatricesFollowTheLastBuild)
{
    auto net = NetFromRaw(ThreeBusCase());
    const int b1 = net->FindBusIndex(1);
    const int b3 = net->FindBusIndex(3);
    const Complex before = Y(*net, b1, b3);
    EXPECT_NEAR(std::abs(before + 1.0 / Complex(0.08, 0.24)), 0.0, 1e-12);

    for (PTIBranch& branch : net->BranchRecords)
        if (branch.I() == 1 && branch.J() == 3)
            branch.X() = 0.48;
    EXPECT_EQ(Y(*net, b1, b3), before); // not rebuilt while GBMade
    net->GBMade = false;
    net->MakeGB();
    EXPECT_NEAR(std::abs(Y(*net, b1, b3) + 1.0 / Complex(0.08, 0.48)), 0.0, 1e-12);
    ASSERT_EQ(net->GetG().num_rows(), 3);
    ASSERT_EQ(net->GetB().num_cols(), 3);

    auto isolated = NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, 1, 10, 5), BusLine(3, 1)},
                                       {GenLine(1, 0)}, {BranchLine(1, 2, 0.01, 0.1)}));
    const int far = isolated->FindBusIndex(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Y(*isolated, far, i), Complex()) << i;
        EXPECT_EQ(Y(*isolated, i, far), Complex()) << i;
    }
}

TEST(SolverAdmittance, JacobianMatchesFiniteDifferencesOfInjections)
{
    auto three = NetFromRaw(ThreeBusCase());
    BusByNumber(*three, 2).VoltAngle = 0.03;
    BusByNumber(*three, 3).VoltAngle = -0.1;
    BusByNumber(*three, 3).VoltMag = 0.95;
    ExpectJacobianMatchesDifferences(*three);

    // The IEEE 14-bus case at its stored voltages: PV buses next to PQ
    // buses, off-nominal ratios and a fixed shunt.
    std::ifstream in(SharedData("ieee14.raw"));
    ASSERT_TRUE(in.is_open());
    Net ieee;
    ieee.ReadRaw(in);
    ExpectJacobianMatchesDifferences(ieee);
    EXPECT_EQ(ieee.PVIndx.size(), 4u);
    EXPECT_EQ(ieee.PQIndx.size(), 9u);
}

TEST(SolverAdmittance, DelPQLaysOutPAndQRowsAndIndexVectors)
{
    std::ifstream in(SharedData("ieee14.raw"));
    Net net;
    net.ReadRaw(in);
    net.DelPQ();
    const int n = static_cast<int>(net.Buses.size());
    ASSERT_EQ(net.NumPQ, static_cast<int>(net.PQIndx.size()));
    ASSERT_EQ(net.Mismatch.num_rows(), n - 1 + net.NumPQ);
    std::vector<int> all(net.PQIndx);
    all.insert(all.end(), net.PVIndx.begin(), net.PVIndx.end());
    std::sort(all.begin(), all.end());
    for (int i = 1; i < n; ++i)
        EXPECT_EQ(all[i - 1], i);
    EXPECT_TRUE(std::is_sorted(net.PQIndx.begin(), net.PQIndx.end()));
    double maxP = 0.0, maxQ = 0.0;
    for (int i = 1; i < n; ++i) {
        EXPECT_EQ(net.Mismatch[i - 1][0], net.Buses[i]->Mismatch.real());
        maxP = std::max(maxP, std::abs(net.Buses[i]->Mismatch.real()));
    }
    for (std::size_t j = 0; j < net.PQIndx.size(); ++j) {
        EXPECT_EQ(net.Mismatch[n - 1 + j][0], net.Buses[net.PQIndx[j]]->Mismatch.imag());
        maxQ = std::max(maxQ, std::abs(net.Buses[net.PQIndx[j]]->Mismatch.imag()));
    }
    EXPECT_EQ(net.MaxPMis, maxP);
    EXPECT_EQ(net.MaxQMis, maxQ);
}

TEST(SolverAdmittance, SwingBusAloneHasEmptyMismatchAndJacobian)
{
    auto net = NetFromRaw(RawCase({BusLine(1, 3, 10, 5)}, {GenLine(1, 0)}, {}));
    net->DelPQ();
    net->MakeJac();
    EXPECT_EQ(net->Mismatch.num_rows(), 0);
    EXPECT_EQ(net->GetJac().num_rows(), 0);
    EXPECT_EQ(net->GetJac().num_cols(), 0);
    EXPECT_EQ(net->MaxPMis, 0.0);
    EXPECT_EQ(net->MaxQMis, 0.0);
}

// Bus 2 is a PV bus joined to the swing bus by a pure reactance with both
// at 1 pu and angle 0: its injection is exactly 0, so its reactive need is
// exactly its load, 25 Mvar = 0.25 pu, and the limits compare exactly.
TEST(SolverAdmittance, ReactiveLimitCheckSwitchesAtOrBeyondTheLimits)
{
    struct Case {
        double qt, qb;
        int status;
        int type;
        double q; // generation sum after the check, pu
    };
    const Case cases[] = {
        {25.0, -10.0, 1, 5, 0.25},  // need equals the maximum
        {20.0, -10.0, 1, 5, 0.20},  // beyond the maximum
        {50.0, 25.0, 1, 6, 0.25},   // need equals the minimum
        {50.0, -10.0, 1, 2, 0.25},  // within: holds the scheduled voltage
        {50.0, -10.0, 0, 5, 0.0},   // out of service: both limits 0
    };
    for (const Case& c : cases) {
        auto net = NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, 2, 30, 25, 1.0)},
                                      {GenLine(1, 0), GenLine(2, 10, c.qt, c.qb, 1.0, c.status)},
                                      {BranchLine(1, 2, 0.0, 0.1)}));
        Bus& bus = BusByNumber(*net, 2);
        EXPECT_EQ(net->CheckQLimits(bus.Index), c.type) << "QT " << c.qt << " QB " << c.qb;
        EXPECT_EQ(bus.Type, c.type);
        EXPECT_DOUBLE_EQ(bus.GenSum.imag(), c.q);
        EXPECT_DOUBLE_EQ(bus.GenSum.real(), c.status ? 0.1 : 0.0);
    }
}
