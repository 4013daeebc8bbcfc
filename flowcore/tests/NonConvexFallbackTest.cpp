// What the minimiser does with a separable problem that is not convex where
// its interior point cannot decide: Ipopt searches until its residuals stop
// falling.
#include "MinConGenLin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Four terms share 1.5 within [0, 1] each: x0 and x2 on curves with a kink at
// 0.5 (slopes 1 + j below it, 3 + j above), x1 and x3 on concave ones,
// (2 + j) x - 0.4 x^2. The least cost lies on the kinks, where no smooth
// method's residuals fall.
const int Terms = 4;
long Evaluations = 0;

bool Kinked(int j)
{
    return j % 2 == 0;
}

double Slope(int j, double x)
{
    return Kinked(j) ? (x < 0.5 ? 1.0 + j : 3.0 + j) : 2.0 + j - 0.8 * x;
}

void Objective(int n, double x[], double* f)
{
    ++Evaluations;
    *f = 0.0;
    for (int j = 0; j < n; ++j)
        *f += Kinked(j) ? (1.0 + j) * std::min(x[j], 0.5) + (3.0 + j) * std::max(x[j] - 0.5, 0.0)
                        : (2.0 + j) * x[j] - 0.4 * x[j] * x[j];
}

void Gradient(int n, double x[], double g[])
{
    for (int j = 0; j < n; ++j)
        g[j] = Slope(j, x[j]);
}

void Curvature(int n, double[], double h[])
{
    for (int j = 0; j < n; ++j)
        h[j] = Kinked(j) ? 0.0 : -0.8;
}

TEST(NonConvexFallbackTest, ASearchOnKinksEndsOnceItsResidualsStopFalling)
{
    std::vector<double> ones(Terms, 1.0), lower(Terms, 0.0), upper(Terms, 1.0), x(Terms, 0.0);
    double b[] = {1.5};
    const int rowStart[] = {0, Terms};
    const int columns[] = {0, 1, 2, 3};
    const MinConSparseRows rows{rowStart, columns, ones.data()};
    imsl_error_options(ErrorSetPrint, NumericFatal, 0, 0);
    Evaluations = 0;
    const double* result =
        imsl_d_min_con_gen_lin(Objective, Terms, 1, 1, nullptr, b, lower.data(), upper.data(), MinConSolutionArray,
                               x.data(), MinConSparseMatrix, &rows, MinConGradient, Gradient, MinConCurvature,
                               Curvature, 0);
    imsl_error_options(ErrorSetPrint, NumericFatal, 1, 0);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(MinConLastReport().fallback);
    EXPECT_FALSE(MinConLastReport().certified);
    // Ipopt ends some 25 iterates after its residuals last fell; a search
    // that went on while its objective crept down along the kinks took over
    // 1,100 evaluations.
    EXPECT_LT(Evaluations, 500);
}

} // namespace
