// The exact least-cost sharing of a fixed total among units with bounds.
#include "FixedSumDispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

namespace {

const double Base = 100.0;

CostCurve Quadratic(double c1, double c2, double c0 = 0.0)
{
    return CostCurve({c0, c1, c2}, 0.0, 1000.0);
}

CostCurve PiecewiseLinear(std::vector<double> points, std::vector<double> values)
{
    CostCurve curve;
    curve.Clear();
    curve.Points = points;
    curve.Values = values;
    curve.Min = points.front();
    curve.Max = points.back();
    return curve;
}

// The shares meet the total and the bounds.
void ExpectFeasible(const std::vector<DispatchUnit>& units, double total, const Dispatch& d, const char* what)
{
    ASSERT_EQ(d.X.size(), units.size()) << what;
    EXPECT_NEAR(std::accumulate(d.X.begin(), d.X.end(), 0.0), total, 1e-14 * std::max(1.0, total)) << what;
    for (size_t k = 0; k < units.size(); ++k) {
        EXPECT_GE(d.X[k], units[k].Lower) << what;
        EXPECT_LE(d.X[k], units[k].Upper) << what;
    }
}

TEST(FixedSumDispatchTest, SharesAtEqualIncrementalCostOrAtTheBounds)
{
    // Curves of MW; bounds, totals and shares per unit of Base.
    const CostCurve a = Quadratic(10, 0.05), b = Quadratic(12, 0.025), flat = Quadratic(10, 0.0);
    const CostCurve flat12 = Quadratic(12, 0.0);
    const CostCurve steps = PiecewiseLinear({0, 50, 300}, {0, 500, 4000});       // slopes 10, 14
    const CostCurve sameSteps = PiecewiseLinear({0, 100, 300}, {0, 1200, 3600}); // slopes 12, 12
    const CostCurve quartic({0.0, 10.0, 0.0, 0.0, 1e-7}, 0.0, 1000.0);          // beyond the exact path
    struct Case {
        const char* what;
        std::vector<DispatchUnit> units;
        double total;
        std::vector<double> shares; // empty: only feasibility and the marginal cost are checked
        double marginal;            // $/MW
    } cases[] = {
        {"interior", {{&a, 0, 3}, {&b, 0, 3}}, 2.0, {0.8, 1.2}, 18.0},
        {"upper bound active", {{&a, 0, 3}, {&b, 0, 1}}, 2.0, {1.0, 1.0}, 20.0},
        {"lower bound active", {{&a, 0, 3}, {&b, 1.5, 3}}, 2.0, {0.5, 1.5}, 15.0},
        {"every unit at its lower bound", {{&a, 0.5, 3}, {&b, 1.5, 3}}, 2.0, {0.5, 1.5}, 15.0},
        {"every unit at its upper bound", {{&a, 0, 0.5}, {&b, 0, 1.5}}, 2.0, {0.5, 1.5}, 19.5},
        {"tied linear costs share by range", {{&flat, 0, 1}, {&flat, 0, 3}}, 2.0, {0.5, 1.5}, 10.0},
        {"tied quadratics share equally", {{&a, 0, 3}, {&a, 0, 3}, {&a, 0, 3}}, 1.5, {0.5, 0.5, 0.5}, 15.0},
        {"piecewise linear at a kink", {{&steps, 0, 3}, {&b, 0, 3}}, 0.8, {0.5, 0.3}, 13.5},
        {"piecewise linear on a segment", {{&steps, 0, 3}, {&b, 0, 3}}, 1.0, {0.6, 0.4}, 14.0},
        {"tied segment and line share by range", {{&sameSteps, 0, 3}, {&flat12, 0, 1}}, 2.0, {1.5, 0.5}, 12.0},
        {"curve beyond the exact path", {{&quartic, 0, 3}, {&a, 0, 3}}, 2.0, {}, NAN},
    };
    for (const Case& c : cases) {
        Dispatch d;
        ASSERT_EQ(DispatchFixedSum(c.units, Base, c.total, d), DispatchOutcome::Shared) << c.what;
        ExpectFeasible(c.units, c.total, d, c.what);
        double cost = 0.0;
        for (size_t k = 0; k < c.units.size(); ++k) {
            if (!c.shares.empty()) {
                EXPECT_NEAR(d.X[k], c.shares[k], 1e-12) << c.what << " unit " << k;
            }
            cost += c.units[k].Curve->Cost(Base * d.X[k]);
        }
        EXPECT_NEAR(d.Cost, cost, 1e-9 * cost) << c.what;
        if (!std::isnan(c.marginal)) {
            EXPECT_NEAR(d.Marginal, Base * c.marginal, 1e-9 * Base * c.marginal) << c.what;
        }
    }
}

TEST(FixedSumDispatchTest, InfeasibleOnlyWhenTheBoundsCannotMeetTheTotal)
{
    const CostCurve a = Quadratic(10, 0.05), b = Quadratic(12, 0.025);
    const std::vector<DispatchUnit> units = {{&a, 0.5, 1.0}, {&b, 0.5, 2.0}};
    struct Case {
        double total;
        bool solved;
    } cases[] = {{0.99, false}, {1.0, true}, {3.0, true}, {3.0 + 1e-9, false}, {NAN, false}};
    for (const Case& c : cases) {
        Dispatch d;
        EXPECT_EQ(DispatchFixedSum(units, Base, c.total, d),
                  c.solved ? DispatchOutcome::Shared : DispatchOutcome::BeyondLimits)
            << c.total;
    }
    Dispatch none;
    EXPECT_EQ(DispatchFixedSum({}, Base, 0.0, none), DispatchOutcome::Shared);
    EXPECT_EQ(DispatchFixedSum({}, Base, 0.1, none), DispatchOutcome::BeyondLimits);
}

// Many units with random curves and bounds, as in a large dispatch: the
// optimality conditions hold at the price found, and the marginal cost and
// curvature are the derivatives of the least cost in the total.
TEST(FixedSumDispatchTest, ManyUnitsMeetTheOptimalityConditions)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<CostCurve> curves;
    std::vector<DispatchUnit> units;
    for (int k = 0; k < 343; ++k)
        curves.push_back(Quadratic(5 + 40 * uniform(random), 0.001 + 0.05 * uniform(random), 1000 * uniform(random)));
    double lowest = 0.0, highest = 0.0;
    for (const CostCurve& curve : curves) {
        const double lower = uniform(random) < 0.3 ? 0.0 : 0.5 * uniform(random);
        const double upper = lower + 0.1 + 3 * uniform(random);
        units.push_back({&curve, lower, upper});
        lowest += lower;
        highest += upper;
    }
    const double total = lowest + 0.37 * (highest - lowest);
    Dispatch d;
    ASSERT_EQ(DispatchFixedSum(units, Base, total, d), DispatchOutcome::Shared);
    ExpectFeasible(units, total, d, "343 units");
    const double price = d.Marginal / Base;
    for (size_t k = 0; k < units.size(); ++k) {
        const double slope = curves[k].Coefficients[1] + 2 * curves[k].Coefficients[2] * Base * d.X[k];
        if (d.X[k] > units[k].Lower && d.X[k] < units[k].Upper)
            EXPECT_NEAR(slope, price, 1e-9 * price) << k;
        else if (d.X[k] == units[k].Lower)
            EXPECT_GE(slope, price - 1e-9 * price) << k;
        else
            EXPECT_LE(slope, price + 1e-9 * price) << k;
    }
    const double h = 1e-3;
    Dispatch up, down;
    ASSERT_EQ(DispatchFixedSum(units, Base, total + h, up), DispatchOutcome::Shared);
    ASSERT_EQ(DispatchFixedSum(units, Base, total - h, down), DispatchOutcome::Shared);
    EXPECT_NEAR((up.Cost - down.Cost) / (2 * h), d.Marginal, 1e-6 * d.Marginal);
    EXPECT_NEAR((up.Cost - 2 * d.Cost + down.Cost) / (h * h), d.Curvature, 1e-2 * d.Curvature);
}

} // namespace
