// What the minimiser does with a separable problem that is not convex where
// its interior point cannot decide: Ipopt searches until its residuals stop
// falling, and where it cannot decide either, the interior point tries again
// with the curves that bend the wrong way as they are.
#include "MinConGenLin.h"
#include "RandomOPFCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace flowcore_test;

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

// Random case 5954 of the flexible-demand study with seed 31337: fixed
// outputs of 47.7, 54.4 and 32.3 MW, and demands on two piecewise-linear
// benefits and a cubic one. Its least cost is a smooth local one at
// -6077.61 that the interior point, taking the concave supply curves as
// flat, does not reach, nor Ipopt before its residuals stop falling; the
// start leads to -6031.01.
TEST(NonConvexFallbackTest, TheInteriorPointTakesCurvesThatBendTheWrongWayWhereIpoptCannotDecide)
{
    RandomCase c;
    c.units = {{CostCurve({0.0, 30.894653420092087, -0.039665115670858099}, 0.0, 113.75602762115214), 0.0,
                113.75602762115214},
               {CostCurve({0.0, 31.835495116117578, -0.052716030122948364}, 0.0, 129.68103890215508), 0.0,
                129.68103890215508},
               {CostCurve({0.0, 32.4973924124427, -0.033527059057013926}, 0.0, 76.976675177030941), 0.0,
                76.976675177030941}};
    c.loads = {{PiecewiseLinearCurve({6.5448137437131146, 20.8999278385254, 35.255041933337687, 49.610156028149973},
                                     {0.0, 953.99680570956832, 1935.6086611893647, 2374.5425181728533}),
                6.5448137437131146, 49.610156028149966},
               {PiecewiseLinearCurve({6.1626281376010406, 16.33567802776281, 26.508727917924581, 36.681777808086352},
                                     {0.0, 262.22473314723283, 644.81342046049167, 1333.4418459278486}),
                6.1626281376010406, 36.681777808086352},
               {CostCurve({0.0, 44.36162793024014, -0.099203345200048559, 0.0014969205937460615}, 18.202315217200113,
                          82.432865448482474),
                18.202315217200113, 82.432865448482474}};
    c.outputs = {47.694803508670027, 54.371726919272291, 32.274222949716815};
    c.demands = {36.759651445122387, 17.361789231556781, 77.637526645518307};
    auto net = CaseNet(c);
    const double value = net->DCOPFFlexD();
    EXPECT_NEAR(value, -6077.6103921, 1e-9 * 6077.6);
    const MinConReport& report = MinConLastReport();
    EXPECT_TRUE(report.fallback);
    EXPECT_EQ(report.method, MinConMethod::InteriorPoint);
    EXPECT_TRUE(report.certified);
}

} // namespace
