// The Jacobian a Newton-Raphson solve leaves, read through Net::GetJac.

#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace solvertest;

namespace {

std::unique_ptr<Net> Ieee14()
{
    std::ifstream in(SharedData("ieee14.raw"));
    auto net = std::make_unique<Net>();
    net->ReadRaw(in);
    return net;
}

} // namespace

// The solve keeps only the entries of each iteration's Jacobian; the read
// must give exactly the dense matrix MakeJac forms at the state the last
// iteration assembled from. A twin stopped one iteration short stands at that
// state (its write-back touches records, generators and flows, nothing the
// Jacobian is made of).
// Tolerances of 0 hold both to a fixed count of iterations (the case starts
// near its solution and would stop after one).
TEST(SolverJacobianRead, NewtonRaphsonLeavesTheDenseJacobianOfItsLastIteration)
{
    const int iterations = 3;
    const auto solved = Ieee14();
    solved->NRMaxPMis = solved->NRMaxQMis = 0.0;
    solved->NRMaxIter = iterations;
    const TNT::Matrix<double> result = solved->NewtonRaphson();
    ASSERT_EQ(result[0][0], 1.0);
    ASSERT_EQ(result[0][3], iterations);

    const auto twin = Ieee14();
    twin->NRMaxPMis = twin->NRMaxQMis = 0.0;
    twin->NRMaxIter = iterations - 1;
    ASSERT_EQ(twin->NewtonRaphson()[0][3], iterations - 1);
    twin->MakeJac();
    const TNT::Matrix<double> expected = twin->GetJac();
    ASSERT_EQ(expected.num_rows(), 13 + static_cast<int>(twin->PQIndx.size()));

    const TNT::Matrix<double> jac = solved->GetJac();
    ASSERT_EQ(jac.num_rows(), expected.num_rows());
    ASSERT_EQ(jac.num_cols(), expected.num_cols());
    for (int r = 0; r < jac.num_rows(); ++r)
        for (int c = 0; c < jac.num_cols(); ++c)
            ASSERT_EQ(jac[r][c], expected[r][c]) << r << ", " << c;

    // A second read gives the same matrix.
    const TNT::Matrix<double>& again = solved->GetJac();
    for (int r = 0; r < jac.num_rows(); ++r)
        for (int c = 0; c < jac.num_cols(); ++c)
            ASSERT_EQ(again[r][c], jac[r][c]) << r << ", " << c;

    // It is not the Jacobian of the converged state, which MakeJac then forms.
    solved->MakeJac();
    int differing = 0;
    for (int r = 0; r < jac.num_rows(); ++r)
        for (int c = 0; c < jac.num_cols(); ++c)
            differing += solved->GetJac()[r][c] != jac[r][c];
    EXPECT_GT(differing, 0);
}

// A solve that runs no iteration leaves the Jacobian as it was.
TEST(SolverJacobianRead, SolveWithoutIterationsKeepsTheLastJacobian)
{
    const auto net = Ieee14();
    net->NewtonRaphson();
    const TNT::Matrix<double> before = net->GetJac();
    ASSERT_GT(before.num_rows(), 0);
    net->NRMaxIter = 0;
    ASSERT_EQ(net->NewtonRaphson()[0][3], 0.0);
    const TNT::Matrix<double>& after = net->GetJac();
    ASSERT_EQ(after.num_rows(), before.num_rows());
    for (int r = 0; r < before.num_rows(); ++r)
        for (int c = 0; c < before.num_cols(); ++c)
            ASSERT_EQ(after[r][c], before[r][c]) << r << ", " << c;
}
