// Whether a curve is convex on a range, by the rounding its points carry.
#include "CurveSlope.h"
#include "PiecewiseLinearCurve.h"

#include <gtest/gtest.h>

#include <vector>

using flowcore_test::PiecewiseLinearCurve;

namespace {

// The curve through c at 4 points evenly from lo to hi (MW), as markets give
// a quadratic.
CostCurve Sampled(const std::vector<double>& c, double lo, double hi)
{
    std::vector<double> points, values;
    for (int k = 0; k < 4; ++k) {
        const double x = k == 3 ? hi : lo + (hi - lo) * k / 3;
        points.push_back(x);
        values.push_back(c[0] + c[1] * x + c[2] * x * x);
    }
    return PiecewiseLinearCurve(points, values);
}

TEST(CurveSlopeTest, ACurveConvexToItsPointsRoundingIsConvexOnTheRangesOnIt)
{
    // 21.9 p at 4 points from 114.37 to 350 MW has the slopes 21.900000000000002,
    // 21.9, 21.89999999999999: falling by rounding.
    const CostCurve linear = Sampled({0, 21.9, 0}, 114.37, 350);
    const CostCurve quadratic = Sampled({100, 12.5, 0.0123}, 114.37, 350);
    // The middle value 1e-9 of itself below the line: a dent.
    CostCurve dented = linear;
    dented.Values[2] *= 1 - 1e-9;
    const CostCurve step = PiecewiseLinearCurve({0, 80, 80, 200}, {0, 400, 500, 1700});
    // Slopes 30 then 10, its values 3e17 on (exact in binary): the rounding
    // is that of what its slopes see.
    const CostCurve offset = PiecewiseLinearCurve({0, 64, 128}, {3e17, 3e17 + 1920, 3e17 + 2560});
    const double pMin = 114.37 / 100 * 100; // 114.36999999999999
    const CostCurve rising({100, 12.5, 0.0123}, 0, 350), bending({0, 20, -0.001}, 0, 259);
    struct Case {
        const char* what;
        const CostCurve& curve;
        double lo, hi;
        bool convex, notConvex;
    } cases[] = {
        {"a linear cost whose slopes fall by rounding", linear, 114.37, 350, true, false},
        {"a quadratic sampled at 4 points", quadratic, 114.37, 350, true, false},
        {"a range starting a rounding below the first point", linear, pMin, 350, true, false},
        {"a range ending a rounding above the last point", linear, 114.37, 350.00000000000006, true, false},
        {"a range starting 1e-9 MW below the first point", linear, 114.37 - 1e-9, 350, false, false},
        {"a slope falling by 1e-9 of itself", dented, 114.37, 350, false, true},
        {"a step", step, 0, 200, false, true},
        {"a concave curve offset by 3e17", offset, 0, 128, false, true},
        {"a convex quadratic", rising, 0, 350, true, false},
        {"a concave quadratic", bending, 0, 259, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvexOn(c.curve, c.lo, c.hi), c.convex) << c.what;
        EXPECT_EQ(NotConvexOn(c.curve, c.lo, c.hi), c.notConvex) << c.what;
    }
}

TEST(CurveSlopeTest, AnOutputWithinRoundingOfABreakpointIsAtIt)
{
    const CostCurve curve = PiecewiseLinearCurve({0, 35, 100}, {0, 350, 1650});
    EXPECT_EQ(AtPoint(curve, 35.000000000000057), 35.0);
    EXPECT_EQ(AtPoint(curve, 34.999999999999943), 35.0);
    EXPECT_EQ(AtPoint(curve, 35.000000001), 35.000000001);
    EXPECT_EQ(AtPoint(CostCurve({0, 10, 0.01}, 0, 100), 35.000000000000057), 35.000000000000057);
}

// The change of a cost without its constant: a no-load cost of 1e14 costs
// no digits of the change of 10 p + 0.01 p^2 from 50 to 50.001 MW, nor an
// offset of a piecewise-linear curve's values.
TEST(CurveSlopeTest, ACostChangeCarriesNoConstant)
{
    const CostCurve curve({1e14, 10, 0.01}, 0, 100);
    EXPECT_NEAR(CostChange(curve, 50, 50.001), 0.01100001, 1e-12);
    const CostCurve steps = PiecewiseLinearCurve({0, 50, 100}, {0, 500, 1500});
    EXPECT_EQ(CostChange(steps, 25, 75), 1000.0 - 250.0);
    // Nor an offset of a piecewise-linear curve's values (3e17, whose
    // doubles lie 64 apart), reckoned from its first point.
    const CostCurve offset = PiecewiseLinearCurve({0, 50, 100}, {3e17, 3e17 + 512, 3e17 + 1536});
    EXPECT_EQ(CostChange(offset, 25, 75), 512.0 + 25.0 * 1024.0 / 50.0 - 256.0);
}

} // namespace
