// The model's one linear solver (QR).

#include "LinearSolve.h"

#include <gtest/gtest.h>

TEST(SolverLinearSolve, SolvesSquareAndLeastSquaresSystems)
{
    const TNT::Matrix<double> a(2, 2, "4 1  2 3");
    const TNT::Matrix<double> b(2, 2, "1 0  0 1");
    TNT::Matrix<double> x;
    ASSERT_TRUE(LinearSolve(a, b, x));
    ASSERT_EQ(x.num_rows(), 2);
    ASSERT_EQ(x.num_cols(), 2);
    const TNT::Matrix<double> identity = a * x;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(identity[i][j], i == j ? 1.0 : 0.0, 1e-14);

    TNT::Matrix<double> inverse;
    ASSERT_TRUE(LinearInverse(a, inverse));
    EXPECT_NEAR(inverse[0][0], 0.3, 1e-15);
    EXPECT_NEAR(inverse[0][1], -0.1, 1e-15);

    // Three equations in one unknown: the mean of 1, 2 and 6.
    TNT::Matrix<double> line;
    ASSERT_TRUE(LinearSolve(TNT::Matrix<double>(3, 1, 1.0), TNT::Matrix<double>(3, 1, "1 2 6"), line));
    EXPECT_NEAR(line[0][0], 3.0, 1e-14);
}

TEST(SolverLinearSolve, SingularOrNonConformingSystemsLeaveTheResultUntouched)
{
    TNT::Matrix<double> x(1, 1, 42.0);
    // A zero column makes a diagonal element of R exactly 0.
    EXPECT_FALSE(LinearSolve(TNT::Matrix<double>(2, 2, "1 0  2 0"), TNT::Matrix<double>(2, 1, 1.0), x));
    EXPECT_FALSE(LinearInverse(TNT::Matrix<double>(2, 2, 0.0), x));
    EXPECT_FALSE(LinearSolve(TNT::Matrix<double>(2, 2, "1 0  0 1"), TNT::Matrix<double>(3, 1, 1.0), x));
    EXPECT_FALSE(LinearSolve(TNT::Matrix<double>(1, 2, 1.0), TNT::Matrix<double>(1, 1, 1.0), x));
    ASSERT_EQ(x.num_rows(), 1);
    EXPECT_EQ(x[0][0], 42.0);

    // An empty system is solved by the empty matrix.
    EXPECT_TRUE(LinearSolve(TNT::Matrix<double>(0, 0), TNT::Matrix<double>(0, 1), x));
    EXPECT_EQ(x.num_rows(), 0);
    EXPECT_EQ(x.num_cols(), 1);
}
