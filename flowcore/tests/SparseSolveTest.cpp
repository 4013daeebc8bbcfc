// The sparse LU behind Newton-Raphson and the distribution factors: agreement
// with the dense QR solve, and a numerically singular reduced susceptance.
#include "FlowcoreTestCases.h"
#include "NetJacobianEntries.h"

#include <gtest/gtest.h>

#include <jama_qr.h>

#include <cmath>

using namespace flowcore_test;

namespace {

// Swing 1, generator bus 2, load buses 3 and 4; two parallel circuits 2-3
// and a phase shifter 3-4 (ratio 1.0, 5 degrees) beside the line 2-4.
RawCase ShifterCase()
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.04), BusLine(2, 2, 0, 0, 0, 0, 1.02), BusLine(3, 1, 90, 30),
               BusLine(4, 1, 60, 20)};
    c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 70, 0)};
    c.branches = {BranchLine(1, 2, 0.02, 0.06, 0.03),
                  BranchLine(1, 3, 0.08, 0.24, 0.025),
                  BranchLine(2, 3, 0.06, 0.18, 0.02, 0.0, 0.0, 1, "'1 '"),
                  BranchLine(2, 3, 0.04, 0.12, 0.01, 0.0, 0.0, 1, "'2 '"),
                  BranchLine(2, 4, 0.05, 0.15, 0.02),
                  BranchLine(3, 4, 0.0, 0.08, 0.0, 1.0, 5.0)};
    return c;
}

} // namespace

// One Newton-Raphson iteration through the sparse LU lands where the dense
// QR solve of MakeJac's Jacobian does.
TEST(SparseSolveTest, NewtonStepAgreesWithTheDenseSolve)
{
    auto sparse = ReadNet(ShifterCase());
    auto dense = ReadNet(ShifterCase());
    ASSERT_EQ(sparse->Buses().size(), 4u);
    EXPECT_NE(dense->G()[2][3], dense->G()[3][2]); // the shifter makes Y unsymmetric
    sparse->NRMaxIter() = 1;
    EXPECT_EQ(sparse->NewtonRaphson(), 1);

    dense->ResetTypes();
    dense->DelPQ();
    dense->MakeGB();
    dense->MakeJac();
    const TNT::Array2D<double>& jac = dense->Jac();

    // The sparse assembly holds exactly MakeJac's entries.
    int nonZero = 0, entries = 0;
    for (int r = 0; r < jac.dim1(); ++r)
        for (int c = 0; c < jac.dim2(); ++c)
            nonZero += jac[r][c] != 0.0;
    ForEachJacobianEntry(*dense, [&](int r, int c, double value) {
        EXPECT_EQ(value, jac[r][c]) << r << ", " << c;
        ++entries;
    });
    EXPECT_GE(entries, nonZero);

    // The mismatch vector as DelPQ forms it: P of buses 1..n-1, then Q of JacIndx's rest.
    const int s = jac.dim1();
    const int m = static_cast<int>(dense->Buses().size()) - 1;
    TNT::Array2D<double> rhs(s, 1);
    for (int r = 0; r < s; ++r) {
        Bus& bus = dense->Buses()[dense->JacIndx()[r]];
        const std::complex<double> mis = bus.GenSum - bus.SumLoads() - bus.Inj;
        rhs[r][0] = r < m ? mis.real() : mis.imag();
    }
    JAMA::QR<double> qr(jac);
    ASSERT_TRUE(qr.isFullRank());
    const TNT::Array2D<double> dx = qr.solve(rhs);
    std::vector<Bus>& buses = dense->Buses();
    const int n = static_cast<int>(buses.size());
    for (int i = 1; i < n; ++i)
        buses[i].V.imag(buses[i].V.imag() + dx[i - 1][0]);
    for (int i = 1, r = n - 1; i < n; ++i)
        if (buses[i].Type != 2)
            buses[i].V.real(buses[i].V.real() + dx[r++][0]);
        else
            buses[i].V.real(buses[i].VM());

    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(sparse->Buses()[i].V.real(), buses[i].V.real(), 1e-13) << i;
        EXPECT_NEAR(sparse->Buses()[i].V.imag(), buses[i].V.imag(), 1e-13) << i;
    }
}

// Buses 3 and 4 joined only to each other: their block of the reduced
// susceptance matrix, | b -b; -b b |, has a second pivot of exactly 0.
TEST(SparseSolveTest, IslandWithoutTheSwingBusLeavesNoFactors)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1, 50), BusLine(3, 1, 10), BusLine(4, 1)};
    c.gens = {GenLine(1, "'1 '", 0, 0)};
    c.branches = {BranchLine(1, 2, 0.01, 0.1), BranchLine(3, 4, 0.01, 0.1)};
    auto net = ReadNet(c);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(net->Df());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Singular B reduced\n");
    EXPECT_EQ(net->DF().dim1(), 0);
    EXPECT_EQ(net->DF().dim2(), 0);
}
