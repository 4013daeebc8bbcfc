// The sparse LU behind the solvers: zero pivots, assignment semantics, and
// agreement of the sparse Newton-Raphson step and distribution factors with
// the dense QR solve.

#include "NetJacobianEntries.h"
#include "LinearSolve.h"
#include "SolverTestSupport.h"

#include <CompressedColumns.h>
#include <SparseLU.h>
#include <SparseRows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

using namespace solvertest;

namespace {

// Four buses: swing 1, PV bus 2, load buses 3 and 4; two parallel circuits
// 2-3 and a phase shifter 3-4 (ratio 1.0, 5 degrees) beside the line 2-4.
std::string ShifterCase()
{
    return RawCase({BusLine(1, 3, 0, 0, 1.04), BusLine(2, 2, 0, 0, 1.02), BusLine(3, 1, 90, 30),
                    BusLine(4, 1, 60, 20)},
                   {GenLine(1, 0, 9999, -9999, 1.04), GenLine(2, 70, 9999, -9999, 1.02)},
                   {BranchLine(1, 2, 0.02, 0.06, 0.03), BranchLine(1, 3, 0.08, 0.24, 0.025),
                    BranchLine(2, 3, 0.06, 0.18, 0.02, "' 1'"),
                    BranchLine(2, 3, 0.04, 0.12, 0.01, "' 2'"),
                    BranchLine(2, 4, 0.05, 0.15, 0.02),
                    "3, 4, ' 1', 0.0, 0.08, 0.0, 0, 0, 0, 1.0, 5.0, 0, 0, 0, 0, 1"});
}

} // namespace

TEST(SolverSparse, ZeroPivotsAreFoundStructurallyAndNumerically)
{
    // Column 1 without entries.
    SparseMatrix structural(2);
    structural.Set(0, 0, 1.0);
    structural.Set(1, 0, 2.0);
    EXPECT_TRUE(SparseLU(structural).Singular());

    // Full structure, rank 1: the second pivot is 4 - 2 * 2 = 0 exactly.
    SparseMatrix numerical(2);
    numerical.Set(0, 0, 1.0);
    numerical.Set(0, 1, 2.0);
    numerical.Set(1, 0, 2.0);
    numerical.Set(1, 1, 4.0);
    SparseLU lu(numerical);
    EXPECT_TRUE(lu.Singular());
    std::vector<double> b{1.0, 2.0};
    lu.Solve(b, 1);
    EXPECT_EQ(b, (std::vector<double>{1.0, 2.0}));

    EXPECT_FALSE(SparseLU(SparseMatrix(0)).Singular());
}

TEST(SolverSparse, LaterSetReplacesEarlierAndInverseRowsAreTheInverse)
{
    // | 2 1 |      inverse  |  3 -1 | / 5
    // | 1 3 |               | -1  2 |
    SparseMatrix a(2);
    a.Set(0, 0, 7.0);
    a.Set(1, 1, 3.0);
    a.Set(0, 1, 1.0);
    a.Set(1, 0, 1.0);
    a.Set(0, 0, 2.0);
    SparseLU lu(a);
    ASSERT_FALSE(lu.Singular());
    std::vector<double> b{3.0, 4.0, 1.0, 0.0}; // two right-hand sides
    lu.Solve(b, 2);
    EXPECT_NEAR(b[0], 1.0, 1e-15);
    EXPECT_NEAR(b[1], 1.0, 1e-15);
    EXPECT_NEAR(b[2], 0.6, 1e-15);
    EXPECT_NEAR(b[3], -0.2, 1e-15);

    const double inverse[2][2] = {{0.6, -0.2}, {-0.2, 0.4}};
    int rows = 0;
    lu.ForEachInverseRow([&](int i, const double* row) {
        EXPECT_NEAR(row[0], inverse[i][0], 1e-15);
        EXPECT_NEAR(row[1], inverse[i][1], 1e-15);
        ++rows;
    });
    EXPECT_EQ(rows, 2);
}

// A second Factor with the pattern of the first keeps its analysis and
// solves the new values, also where the earlier pivots would be tiny; a new
// pattern, a singular matrix and an empty one in between leave nothing of the
// earlier factorisation behind.
TEST(SolverSparse, RefactoringSolvesEachMatrixItWasGiven)
{
    const auto matrix = [](double a00, double a01, double a10, double a11) {
        SparseMatrix m(2);
        m.Set(0, 0, a00);
        m.Set(0, 1, a01);
        m.Set(1, 0, a10);
        m.Set(1, 1, a11);
        return m;
    };
    SparseLU lu;
    EXPECT_FALSE(lu.Singular());
    struct Step {
        SparseMatrix A;
        bool Singular;
        std::vector<double> B, X;
    };
    SparseMatrix diagonal(2);
    diagonal.Set(0, 0, 4.0);
    diagonal.Set(1, 1, 5.0);
    const std::vector<Step> steps{
        {matrix(2, 1, 1, 3), false, {3, 4}, {1, 1}},
        {matrix(1e-20, 1, 1, 1), false, {1, 2}, {1, 1}},   // the old pivots would lose it
        {matrix(2, 1, 1, 3), false, {3, 4}, {1, 1}},
        {matrix(4, 0, 0, 2), false, {4, 2}, {1, 1}},       // same pattern, an explicit zero
        {matrix(1, 2, 2, 4), true, {1, 2}, {1, 2}},        // same pattern, rank 1
        {matrix(1, 1, 0, 1), false, {2, 1}, {1, 1}},       // and regular again
        {diagonal, false, {8, 5}, {2, 1}},                 // a new pattern
        {SparseMatrix(0), false, {}, {}},
        {matrix(3, 0, 1, 1), false, {3, 2}, {1, 1}},
    };
    for (std::size_t s = 0; s < steps.size(); ++s) {
        lu.Factor(steps[s].A);
        EXPECT_EQ(lu.Singular(), steps[s].Singular) << "step " << s;
        EXPECT_EQ(lu.Size(), steps[s].A.Size());
        std::vector<double> b = steps[s].B;
        lu.Solve(b, 1);
        ASSERT_EQ(b.size(), steps[s].X.size());
        for (std::size_t i = 0; i < b.size(); ++i)
            EXPECT_NEAR(b[i], steps[s].X[i], 1e-15) << "step " << s << " row " << i;
    }
}

// Contributions to one position add up in the order given, as += into a
// zeroed dense matrix does (0.1 + 0.2 + 0.3 differs from 0.3 + 0.2 + 0.1).
TEST(SolverSparse, SparseRowsSumInOrderAsTheDenseMatrix)
{
    using Y = std::complex<double>;
    const std::vector<SparseRows<Y>::Entry> contributions{
        {2, 0, Y(0.1, -1.0)}, {0, 0, Y(0.0, 5.0)}, {2, 0, Y(0.2, 0.0)}, {1, 2, Y(0.0, 0.0)},
        {2, 0, Y(0.3, 1.0)},  {0, 2, Y(-1.0, 2.0)}, {2, 2, Y(0.0, 3.0)}};
    const SparseRows<Y> m(3, contributions);
    double dense[3][3][2] = {};
    for (const auto& c : contributions) {
        dense[c.Row][c.Column][0] += c.Value.real();
        dense[c.Row][c.Column][1] += c.Value.imag();
    }
    EXPECT_NE(0.1 + 0.2 + 0.3, 0.3 + 0.2 + 0.1);
    EXPECT_EQ(m.EntryCount(), 5);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(m.At(i, j).real(), dense[i][j][0]) << i << "," << j;
            EXPECT_EQ(m.At(i, j).imag(), dense[i][j][1]) << i << "," << j;
        }
}

// A hub row (a bus with many branches) and a short row given in descending
// columns, each position three times in an order-sensitive way: both sum in
// the order given and list their columns ascending.
TEST(SolverSparse, SparseRowsOfHubsSumInOrderWithColumnsAscending)
{
    using Y = std::complex<double>;
    const int size = 60;
    const double parts[3] = {0.1, 0.2, 0.3};
    std::vector<SparseRows<Y>::Entry> contributions;
    std::vector<std::vector<double>> dense(size, std::vector<double>(size, 0.0));
    for (const int row : {0, 1})
        for (int column = row == 0 ? size - 1 : 3; column >= 0; --column)
            for (int k = 0; k < 3; ++k) {
                const double v = parts[(column + (column % 2 ? 2 - k : k)) % 3];
                contributions.push_back({row, column, Y(v, -v)});
                dense[row][column] += v;
            }
    const SparseRows<Y> m(size, contributions);
    EXPECT_EQ(m.EntryCount(), size + 4);
    std::vector<int> previous(size, -1);
    m.ForEachEntry([&](int r, int c, const Y& value) {
        EXPECT_LT(previous[r], c) << "row " << r;
        previous[r] = c;
        EXPECT_EQ(value.real(), dense[r][c]) << r << "," << c;
        EXPECT_EQ(value.imag(), -dense[r][c]) << r << "," << c;
    });
}

// One Newton-Raphson iteration through the sparse LU lands where the dense
// QR solve of MakeJac's Jacobian does, with parallel circuits and a phase
// shifter in the network.
TEST(SolverSparse, NewtonStepAgreesWithTheDenseSolve)
{
    auto sparse = NetFromRaw(ShifterCase());
    auto dense = NetFromRaw(ShifterCase());
    ASSERT_TRUE(sparse->Valid);
    sparse->NRMaxIter = 1;
    const TNT::Matrix<double> result = sparse->NewtonRaphson();
    EXPECT_EQ(result[0][0], 1.0);
    EXPECT_EQ(result[0][3], 1.0);

    dense->ResetTypes();
    for (Bus* bus : dense->Buses) {
        bus->LoadSum = bus->SumLoads();
        bus->GenSum = bus->SumGeneration();
    }
    dense->MakeGB();
    dense->DelPQ();
    dense->MakeJac();

    // The sparse assembly holds exactly MakeJac's non-zero entries.
    int entries = 0;
    ForEachJacobianEntry(*dense, [&](int r, int c, double value) {
        EXPECT_EQ(value, dense->GetJac()[r][c]) << r << ", " << c;
        ++entries;
    });
    int nonZero = 0;
    for (int r = 0; r < dense->GetJac().num_rows(); ++r)
        for (int c = 0; c < dense->GetJac().num_cols(); ++c)
            nonZero += dense->GetJac()[r][c] != 0.0;
    EXPECT_GE(entries, nonZero);

    TNT::Matrix<double> correction;
    ASSERT_TRUE(LinearSolve(dense->GetJac(), dense->Mismatch, correction));
    const int n = static_cast<int>(dense->Buses.size());
    for (int i = 1; i < n; ++i)
        dense->Buses[i]->VoltAngle += correction[i - 1][0];
    for (int j = 0; j < static_cast<int>(dense->PQIndx.size()); ++j)
        dense->Buses[dense->PQIndx[j]]->VoltMag += correction[n - 1 + j][0];

    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(sparse->Buses[i]->VoltAngle, dense->Buses[i]->VoltAngle, 1e-13) << i;
        EXPECT_NEAR(sparse->Buses[i]->VoltMag, dense->Buses[i]->VoltMag, 1e-13) << i;
    }
}

// The system of all buses holds the Jacobian's entries at the rows and
// columns of the angles and of PQIndx, a unit row and a zero column for the
// PV bus, and a pattern that stays when the bus switches to a limit; the
// Jacobian Newton-Raphson keeps for GetJac is MakeJac's.
TEST(SolverSparse, SystemOfAllBusesKeepsTheJacobianAndItsPattern)
{
    auto net = NetFromRaw(ShifterCase());
    net->NRMaxIter = 1;
    net->NewtonRaphson();
    const TNT::Matrix<double> kept = net->GetJac();
    net->DelPQ();
    // NewtonRaphson's iteration ran at the state before its update: compare
    // at the present state through MakeJac and the assembly alike.
    net->MakeJac();
    ASSERT_EQ(kept.num_rows(), net->GetJac().num_rows());

    const int n = static_cast<int>(net->Buses.size());
    const int angles = n - 1;
    ASSERT_EQ(net->PQIndx, (std::vector<int>{2, 3}));
    ASSERT_EQ(net->Buses[1]->Type, 2);
    // Row and column of the all-bus system -> MakeJac's (-1: the PV bus's).
    const std::vector<int> index{0, 1, 2, -1, angles, angles + 1};
    const SparseMatrix all = AssembleJacobian(*net, MagnitudeRows::AllBuses);
    std::vector<std::vector<double>> dense(2 * angles, std::vector<double>(2 * angles, 0.0));
    all.ForEachEntry([&](int r, int c, double value) { dense[r][c] = value; });
    for (int r = 0; r < 2 * angles; ++r)
        for (int c = 0; c < 2 * angles; ++c) {
            if (index[r] >= 0 && index[c] >= 0) {
                EXPECT_EQ(dense[r][c], net->GetJac()[index[r]][index[c]]) << r << ", " << c;
            } else if (r == angles && c == angles) {
                EXPECT_EQ(dense[r][c], 1.0);
            } else if (r == angles || c == angles) {
                EXPECT_EQ(dense[r][c], 0.0) << r << ", " << c;
            }
        }

    net->Buses[1]->Type = 5; // at its upper limit: PQ
    net->DelPQ();
    CompressedColumns columns;
    columns.Take(all);
    EXPECT_TRUE(columns.Take(AssembleJacobian(*net, MagnitudeRows::AllBuses)));
    EXPECT_FALSE(columns.Take(AssembleJacobian(*net)));

    // The kept Jacobian: MakeJac's at the state the iteration started from.
    auto start = NetFromRaw(ShifterCase());
    start->ResetTypes();
    for (Bus* bus : start->Buses) {
        bus->LoadSum = bus->SumLoads();
        bus->GenSum = bus->SumGeneration();
    }
    start->MakeGB();
    start->DelPQ();
    start->MakeJac();
    for (int r = 0; r < kept.num_rows(); ++r)
        for (int c = 0; c < kept.num_cols(); ++c)
            EXPECT_EQ(kept[r][c], start->GetJac()[r][c]) << r << ", " << c;
}

// Distribution factors through the sparse LU equal those of the dense
// inverse of the lossless susceptance matrix, b = 1 / (X t) per branch.
TEST(SolverSparse, DistributionFactorsAgreeWithTheDenseInverse)
{
    auto net = NetFromRaw(ShifterCase());
    ASSERT_EQ(net->Df(), 1.0);
    const int n = static_cast<int>(net->Buses.size());
    std::vector<double> b;
    TNT::Matrix<double> bred(n - 1, n - 1, 0.0);
    for (const auto& entry : net->BranchMap) {
        const Branch* branch = entry.second;
        const double ratio = branch->GetRatio() == 0.0 ? 1.0 : branch->GetRatio();
        b.push_back(branch->GetStatus() == 0 ? 0.0 : 1.0 / (branch->GetReactance() * ratio));
        const int ends[2] = {branch->FromIndex, branch->ToIndex};
        for (int e : ends)
            for (int o : ends)
                if (e > 0 && o > 0)
                    bred[e - 1][o - 1] += e == o ? b.back() : -b.back();
    }
    TNT::Matrix<double> inverse;
    ASSERT_TRUE(LinearInverse(bred, inverse));
    int k = 0;
    for (const auto& entry : net->BranchMap) {
        const Branch* branch = entry.second;
        for (int c = 0; c < n - 1; ++c) {
            double expected = 0.0;
            if (branch->FromIndex > 0)
                expected -= b[k] * inverse[branch->FromIndex - 1][c];
            if (branch->ToIndex > 0)
                expected += b[k] * inverse[branch->ToIndex - 1][c];
            EXPECT_NEAR(net->DF[k][c], expected, 1e-12) << k << ", " << c;
        }
        ++k;
    }
}

// Buses 3 and 4 joined only to each other: their block of the reduced
// susceptance matrix, | b -b; -b b |, has a second pivot of exactly 0.
TEST(SolverSparse, IslandWithoutTheSwingBusMakesTheReducedMatrixSingular)
{
    auto net = NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, 1, 50), BusLine(3, 1, 10), BusLine(4, 1, 0)},
                                  {GenLine(1, 0)},
                                  {BranchLine(1, 2, 0.01, 0.1), BranchLine(3, 4, 0.01, 0.1)}));
    net->MakeGB();
    EXPECT_EQ(net->Df(), -1.0);
    ASSERT_EQ(net->DF.num_rows(), 2);
    ASSERT_EQ(net->DF.num_cols(), 3);
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(net->DF[k][c], 0.0);
}
