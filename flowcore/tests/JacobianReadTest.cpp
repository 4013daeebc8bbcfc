// Jac() after reading and after Newton-Raphson: the dense matrix the entries
// of the last assembly give, formed when it is read.
#include "FlowcoreTestCases.h"
#include "NetJacobianEntries.h"

#include <gtest/gtest.h>

using namespace flowcore_test;

namespace {

// The Jacobian written densely at net's present state, as MakeJac wrote it
// before it kept only the entries.
TNT::Array2D<double> DenseJacobian(const Net& net)
{
    const int s = static_cast<int>(net.JacIndx().size());
    TNT::Array2D<double> jac(s, s, 0.0);
    ForEachJacobianEntry(net, [&jac](int r, int c, double value) { jac[r][c] = value; });
    return jac;
}

void ExpectSameMatrix(const TNT::Array2D<double>& actual, const TNT::Array2D<double>& expected)
{
    ASSERT_EQ(actual.dim1(), expected.dim1());
    ASSERT_EQ(actual.dim2(), expected.dim2());
    for (int r = 0; r < expected.dim1(); ++r)
        for (int c = 0; c < expected.dim2(); ++c)
            ASSERT_EQ(actual[r][c], expected[r][c]) << r << ", " << c;
}

} // namespace

// The reader ends with MakeJac and nothing after it moves the state, so a
// fresh network's dense Jacobian at its state is what the reader left.
TEST(JacobianReadTest, FreshNetworkReadsTheReadersJacobian)
{
    const auto net = ReadIeee14();
    const TNT::Array2D<double> expected = DenseJacobian(*net);
    ASSERT_EQ(expected.dim1(), 13 + 9); // 13 angles, 9 load-bus magnitudes
    ExpectSameMatrix(net->Jac(), expected);
    ExpectSameMatrix(net->Jac(), expected); // a second read alike
}

// The solve keeps the entries of its last iteration's Jacobian. A twin
// stopped one iteration short, then run through MakeJac (the DelPQ an
// iteration starts with), stands where that iteration assembled: the
// twin's write-back moves only generation and flows. Tolerances of 0 hold
// both to a fixed count of iterations (the case starts near its solution and
// would stop after one).
TEST(JacobianReadTest, NewtonRaphsonLeavesTheDenseJacobianOfItsLastIteration)
{
    const int iterations = 3;
    const auto solved = ReadIeee14();
    solved->NRMaxPMis() = solved->NRMaxQMis() = 0.0;
    solved->NRMaxIter() = iterations;
    ASSERT_EQ(solved->NewtonRaphson(), iterations);

    const auto twin = ReadIeee14();
    twin->NRMaxPMis() = twin->NRMaxQMis() = 0.0;
    twin->NRMaxIter() = iterations - 1;
    ASSERT_EQ(twin->NewtonRaphson(), iterations - 1);
    twin->MakeJac();
    const TNT::Array2D<double> expected = DenseJacobian(*twin);
    ExpectSameMatrix(twin->Jac(), expected);
    ExpectSameMatrix(solved->Jac(), expected);

    // Not the Jacobian of the converged state.
    const TNT::Array2D<double> converged = DenseJacobian(*solved);
    ASSERT_EQ(converged.dim1(), expected.dim1());
    int differing = 0;
    for (int r = 0; r < expected.dim1(); ++r)
        for (int c = 0; c < expected.dim2(); ++c)
            differing += converged[r][c] != expected[r][c];
    EXPECT_GT(differing, 0);
}
