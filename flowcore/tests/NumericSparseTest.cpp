// The minimiser's sparse paths: rows handed over sparse, exact gradients, and
// separable curvatures, each meeting the dense solve's optimum.
#include "MinConGenLin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// 10 x1 + 0.05 x1^2 + 12 x2 + 0.025 x2^2 (MW) and a third variable fixed at
// 5 that costs nothing; x1 + x2 = 200 with x1 <= 60: x1 = 60, x2 = 140, and
// grad f = 19 (1, 1) - 3 (1, 0), so the multipliers are 19 and -3.
void Objective(int, double x[], double* f)
{
    *f = 10 * x[0] + 0.05 * x[0] * x[0] + 12 * x[1] + 0.025 * x[1] * x[1];
}

void Gradient(int, double x[], double g[])
{
    g[0] = 10 + 0.1 * x[0];
    g[1] = 12 + 0.05 * x[1];
    g[2] = 0.0;
}

void Curvature(int, double[], double h[])
{
    h[0] = 0.1;
    h[1] = 0.05;
    h[2] = 0.0;
}

struct Path {
    const char* what;
    bool sparse;
    MinConGradientFunction gradient;
    MinConCurvatureFunction curvature;
};

const Path Paths[] = {{"dense", false, nullptr, nullptr},
                      {"sparse rows", true, nullptr, nullptr},
                      {"exact gradient", false, Gradient, nullptr},
                      {"sparse rows with curvature", true, Gradient, Curvature}};

// Rows: x1 + x2 (+ 0 x3) = total, x1 <= 60, an unlimited row; the sparse
// form gives x1's coefficient of the first row in two halves.
double* Solve(const Path& path, double total, double x[3], double& value, int& activeCount, double multipliers[3])
{
    double a[] = {1, 1, 0, 1, 0, 0, 1, 1, 1}, b[] = {total, 60, 1e30};
    double lower[] = {0, 0, 5}, upper[] = {300, 300, 5};
    const int rowStart[] = {0, 3, 4, 7};
    const int columns[] = {0, 0, 1, 0, 0, 1, 2};
    const double values[] = {0.5, 0.5, 1, 1, 1, 1, 1};
    const MinConSparseRows rows{rowStart, columns, values};
    int active[9] = {};
    // Unused options are passed as their defaults: a null callback is "not given".
    return imsl_d_min_con_gen_lin(Objective, 3, 3, 1, path.sparse ? nullptr : a, b, lower, upper,
                                  MinConSolutionArray, x, MinConObjectiveValue, &value, MinConActiveCount,
                                  &activeCount, MinConActiveList, active, MinConMultipliers, multipliers,
                                  MinConSparseMatrix, path.sparse ? &rows : nullptr, MinConGradient, path.gradient,
                                  MinConCurvature, path.curvature, 0);
}

TEST(NumericSparseTest, EveryPathMeetsTheDenseOptimumAndItsMultipliers)
{
    for (const Path& path : Paths) {
        double x[3] = {}, value = 0.0, multipliers[3] = {};
        int activeCount = 0;
        ASSERT_NE(Solve(path, 200.0, x, value, activeCount, multipliers), nullptr) << path.what;
        EXPECT_NEAR(x[0], 60.0, 1e-6) << path.what;
        EXPECT_NEAR(x[1], 140.0, 1e-6) << path.what;
        EXPECT_EQ(x[2], 5.0) << path.what;
        EXPECT_NEAR(value, 600 + 180 + 1680 + 490, 1e-6) << path.what;
        ASSERT_EQ(activeCount, 2) << path.what;
        EXPECT_NEAR(multipliers[0], 19.0, 1e-4) << path.what;
        EXPECT_NEAR(multipliers[1], -3.0, 1e-4) << path.what;
    }
}

int LastCode = 0;
void RecordCode(int, long code, const char*, const char*)
{
    LastCode = static_cast<int>(code);
}

TEST(NumericSparseTest, InfeasibleRowsGiveNullOnEveryPath)
{
    imsl_error_options(ErrorSetPrint, 4, 1, ErrorPrintProc, RecordCode, 0);
    for (const Path& path : Paths) {
        double x[3] = {}, value = 0.0, multipliers[3] = {};
        int activeCount = 0;
        LastCode = 0;
        EXPECT_EQ(Solve(path, 700.0, x, value, activeCount, multipliers), nullptr) << path.what;
        EXPECT_EQ(LastCode, NumericInfeasible) << path.what;
    }
    imsl_error_options(ErrorPrintProc, nullptr, 0);
}

} // namespace
