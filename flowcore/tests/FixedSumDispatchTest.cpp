// The exact least-cost sharing of a fixed total among units with bounds.
#include "CurveSlope.h"
#include "FixedSumDispatch.h"
#include "LocalLeastCost.h"
#include "PiecewiseLinearCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

using flowcore_test::PiecewiseLinearCurve;

namespace {

const double Base = 100.0;

CostCurve Quadratic(double c1, double c2, double c0 = 0.0)
{
    return CostCurve({c0, c1, c2}, 0.0, 1000.0);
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
    const CostCurve steps = PiecewiseLinearCurve({0, 50, 300}, {0, 500, 4000});       // slopes 10, 14
    const CostCurve sameSteps = PiecewiseLinearCurve({0, 100, 300}, {0, 1200, 3600}); // slopes 12, 12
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

double CostOf(const std::vector<DispatchUnit>& units, const std::vector<double>& x)
{
    double cost = 0.0;
    for (size_t k = 0; k < units.size(); ++k)
        cost += units[k].Curve->Cost(Base * x[k]);
    return cost;
}

// Whether no small shift of output among the units lowers the cost: to first
// order with the slopes on the side each unit moves to, to second order also
// over shifts among three units that no pair of them shows.
TEST(FixedSumDispatchTest, LocalLeastCostTestsEveryShiftAmongTheUnits)
{
    const CostCurve dear({0, 20, -0.001}, 0, 300), cheap({0, 10, -0.001}, 0, 300);
    const CostCurve concave({0, 10, -0.01}, 0, 300), convex({0, 5, 0.015}, 0, 300), line({0, 8, 0}, 0, 300);
    const CostCurve mildlyConcave({0, 10, -0.001}, 0, 300), steep({0, 5, 0.01}, 0, 300);
    const CostCurve rising = PiecewiseLinearCurve({0, 100, 300}, {0, 1000, 5000});  // slopes 10, 20
    const CostCurve falling = PiecewiseLinearCurve({0, 100, 300}, {0, 2000, 4000}); // slopes 20, 10
    const CostCurve fifteen({0, 15, 0}, 0, 300), concaveAt15({0, 15, -0.001}, 0, 300);
    const CostCurve risingAt29 = PiecewiseLinearCurve({0, 29, 300}, {0, 290, 290 + 20 * 271}); // slopes 10, 20
    const CostCurve risingAt35 = PiecewiseLinearCurve({0, 35, 300}, {0, 350, 350 + 20 * 265}); // slopes 10, 20
    const CostCurve ten({0, 10, 0}, 0, 300), tenAnd1e8({0, 10 * (1 + 1e-8), 0}, 0, 300);
    const CostCurve tenAnd1e10({0, 10 * (1 + 1e-10), 0}, 0, 300);
    const CostCurve concaveAt10({0, 10, -0.001}, 0, 300), convexAt10({0, 5, 0.025}, 0, 300);
    const CostCurve concaveAt19_8({0, 20, -0.001}, 0, 300), line19_8({0, 19.8, 0}, 0, 300);
    const CostCurve kinkAt50 = PiecewiseLinearCurve({0, 50, 300}, {0, 990, 990 + 30 * 250}); // slopes 19.8, 30
    const CostCurve line9_8({0, 9.8, 0}, 0, 300);
    struct Case {
        const char* what;
        std::vector<DispatchUnit> units;
        std::vector<double> x;
        bool holds;
    } cases[] = {
        {"equal shares of two concave curves", {{&dear, 0, 3}, {&cheap, 0, 3}}, {0.75, 0.75}, false},
        {"the cheap concave curve takes all", {{&dear, 0, 3}, {&cheap, 0, 3}}, {0, 1.5}, true},
        {"the dear concave curve takes all", {{&dear, 0, 3}, {&cheap, 0, 3}}, {1.5, 0}, false},
        // 10 - 0.002 a = 5 + 0.02 b: the convex curve outweighs the concave one.
        {"a concave curve inside at equal marginal cost", {{&mildlyConcave, 0, 3}, {&steep, 0, 3}},
         {1.0 / 1.8, 3.0 - 1.0 / 1.8}, true},
        // Each pair gains 0.01 to second order, but the concave curve against
        // both convex ones loses 0.02 - 0.015.
        {"a concave curve against two convex ones", {{&concave, 0, 3}, {&convex, 0, 3}, {&convex, 0, 3}},
         {1, 1, 1}, false},
        {"a concave curve against one convex one", {{&concave, 0, 3}, {&convex, 0, 3}}, {1, 1}, true},
        {"a concave curve against a line", {{&concave, 0, 3}, {&line, 0, 3}}, {1, 1}, false},
        {"two concave curves at equal marginal cost", {{&concave, 0, 3}, {&concave, 0, 3}}, {1, 1}, false},
        {"a concave curve inside, the other unit full and cheaper", {{&concave, 0, 3}, {&convex, 0, 0.5}},
         {1, 0.5}, true},
        {"a concave curve inside, the other unit empty and cheaper", {{&concave, 0, 3}, {&convex, 0, 3}},
         {1, 0}, false},
        // At the point 100 MW giving costs 10 and taking 20.
        {"a convex kink against a line between its slopes", {{&rising, 0, 3}, {&fifteen, 0, 3}}, {1, 1}, true},
        {"a concave kink against a line between its slopes", {{&falling, 0, 3}, {&fifteen, 0, 3}}, {1, 1}, false},
        // Marginal cost 14.8 of the concave curve between the slopes 10 and 20.
        {"a concave curve beside a piecewise-linear curve at a breakpoint", {{&concaveAt15, 0, 3}, {&rising, 0, 3}},
         {1, 1}, true},
        // 100 * 0.29 is 28.999999999999996 MW, the point to rounding.
        {"a convex kink a rounding below its point", {{&risingAt29, 0, 3}, {&fifteen, 0, 3}}, {0.29, 1}, true},
        // 35.000000000000057 MW, as the last rounding of a descent leaves it.
        {"a convex kink a rounding above its point", {{&risingAt35, 0, 3}, {&fifteen, 0, 3}},
         {0.35000000000000059, 1}, true},
        // The marginal tolerance is 1e-9 of the marginal costs moved.
        {"linear costs 1e-8 apart, the dearer 1 MW above its lower bound", {{&ten, 0, 3}, {&tenAnd1e8, 0.5, 3}},
         {1, 0.51}, false},
        {"linear costs 1e-10 apart, the dearer 1 MW above its lower bound", {{&ten, 0, 3}, {&tenAnd1e10, 0.5, 3}},
         {1, 0.51}, true},
        // The convex unit's marginal cost 10 a rounding above the concave
        // one's at its lower bound, their summed curvature positive.
        {"a rounding-level tie at a concave unit's lower bound", {{&concaveAt10, 0, 3}, {&convexAt10, 0, 3}},
         {0, std::nextafter(1.0, 2.0)}, true},
        // A concave unit at its upper bound and a partner of its marginal
        // cost 19.8 at its lower bound, 1e-12 below a bound or a breakpoint
        // beyond which the shift gains nothing: the concave unit's gain of
        // second order up to there lies within the tolerance.
        {"a shift 1e-12 short of a breakpoint", {{&concaveAt19_8, 0, 1}, {&kinkAt50, 0.5 - 1e-12, 3}},
         {1, 0.5 - 1e-12}, true},
        {"a shift 1e-12 short of a bound", {{&concaveAt19_8, 0, 1}, {&line19_8, 0.5, 0.5 + 1e-12}}, {1, 0.5}, true},
        // 1e-3 MW short of it the gain of second order, 1e-9, is 25 times
        // the tolerance: the curvature per unit of output takes the base
        // squared.
        {"a shift 1e-3 MW short of a bound", {{&concaveAt19_8, 0, 1}, {&line19_8, 0.5, 0.5 + 1e-5}}, {1, 0.5}, false},
        // The concave unit at 9.8 after three lines of its marginal cost:
        // it bends down wherever it stands among them.
        {"a concave curve after three lines of its marginal cost",
         {{&line9_8, 0, 3}, {&line9_8, 0, 3}, {&line9_8, 0, 3}, {&concaveAt10, 0, 3}}, {1, 1, 1, 1}, false},
        // The two convex units at their PMax can only give: taking from
        // both in proportion saves, no pair does.
        {"a concave curve against two convex ones at their upper bounds",
         {{&concave, 0, 3}, {&convex, 0, 1}, {&convex, 0, 1}}, {1, 1, 1}, false},
        // The concave unit at its lower bound can only take: its room is above.
        {"a concave curve at its lower bound against two convex ones at their upper bounds",
         {{&concave, 1, 3}, {&convex, 0, 1}, {&convex, 0, 1}}, {1, 1, 1}, false},
        // Each 1e-12 from its bounds both ways: the shift against both
        // reaches no further, where its gain is within the tolerance.
        {"a concave curve against two convex ones held within 1e-12",
         {{&concave, 0, 3}, {&convex, 1 - 1e-12, 1 + 1e-12}, {&convex, 1 - 1e-12, 1 + 1e-12}}, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        std::vector<double> shift;
        EXPECT_EQ(LocalLeastCost(c.units, Base, c.x, &shift), c.holds) << c.what;
        if (c.holds)
            continue;
        // The shift keeps the total and, taken a little, lowers the cost.
        ASSERT_EQ(shift.size(), c.x.size()) << c.what;
        EXPECT_NEAR(std::accumulate(shift.begin(), shift.end(), 0.0), 0.0, 1e-15) << c.what;
        std::vector<double> moved = c.x;
        for (size_t k = 0; k < moved.size(); ++k)
            moved[k] += 1e-3 * shift[k];
        EXPECT_LT(CostOf(c.units, moved), CostOf(c.units, c.x)) << c.what;
    }
}

// The shift LocalLeastCost gives is the one that saves most: from the
// second dearest giver where the dearest can give only 1e-6 MW (to the
// second cheapest taker where the cheapest can take only that), and against
// convex units in proportion to 1/h (10.5 p - 0.0125 p^2 against 5 p +
// 0.015 p^2 and 2 p + 0.03 p^2, all at 8 $/MWh at 100 MW: no pair saves).
TEST(FixedSumDispatchTest, LocalLeastCostGivesTheShiftThatSavesMost)
{
    const CostCurve twenty({0, 20, 0}, 0, 300), nineteen({0, 19, 0}, 0, 300), ten({0, 10, 0}, 0, 300);
    std::vector<double> shift;
    ASSERT_FALSE(LocalLeastCost({{&twenty, 1 - 1e-8, 3}, {&nineteen, 0, 3}, {&ten, 0, 3}}, Base, {1, 1, 1}, &shift));
    EXPECT_EQ(shift, (std::vector<double>{0, -1, 1}));
    const CostCurve eleven({0, 11, 0}, 0, 300);
    ASSERT_FALSE(LocalLeastCost({{&twenty, 0, 3}, {&ten, 0, 1 + 1e-8}, {&eleven, 0, 3}}, Base, {1, 1, 1}, &shift));
    EXPECT_EQ(shift, (std::vector<double>{-1, 0, 1}));

    const CostCurve concave({0, 10.5, -0.0125}, 0, 300), a({0, 5, 0.015}, 0, 300), b({0, 2, 0.03}, 0, 300);
    ASSERT_FALSE(LocalLeastCost({{&concave, 0, 3}, {&a, 0, 3}, {&b, 0, 3}}, Base, {1, 1, 1}, &shift));
    ASSERT_EQ(shift.size(), 3u);
    EXPECT_NEAR(shift[1], 2 * shift[2], 1e-15);
    EXPECT_NEAR(shift[0], -(shift[1] + shift[2]), 1e-15);
}

// A unit a hair above its lower bound, dearer than the other: shifting its
// output away lowers the cost by less than the cost's rounding, and the
// descent still ends with the unit on its bound.
TEST(FixedSumDispatchTest, DescentMovesAUnitAHairOffItsBoundOntoIt)
{
    const CostCurve cheap({0, 10, -0.001}, 0, 300), dear({0, 10.1, -0.001}, 0, 300);
    const std::vector<DispatchUnit> units = {{&cheap, 0, 3}, {&dear, 0, 3}};
    std::vector<double> x = {1.5 - 4.4408920985006262e-16, 4.4408920985006262e-16};
    ASSERT_FALSE(LocalLeastCost(units, Base, x));
    EXPECT_TRUE(DescendToLocalLeastCost(units, Base, x));
    EXPECT_EQ(x[1], 0.0);
    EXPECT_NEAR(x[0], 1.5, 1e-15);
}

// From points that are no local least cost the descent goes on until it
// reaches one: two concave curves at equal marginal costs end with one unit
// at a bound; 20 units on -9999..9999 MW, (20 + 0.001 k) p + 0.001 p^2 and
// the first 20 p - 0.00001 p^2, sharing 259 MW equally, end at the least
// cost found by enumeration (the concave unit at 437.04 MW), to the
// tolerance of LocalLeastCost: 1e-9 of the marginal costs a shift moves, in
// a valley flat enough to leave the concave unit within 0.5 MW.
TEST(FixedSumDispatchTest, DescentGoesOnFromAnInteriorPointToALocalLeastCost)
{
    const CostCurve concave({0, 10, -0.01}, 0, 300);
    std::vector<double> x = {1, 1};
    const std::vector<DispatchUnit> pair = {{&concave, 0, 3}, {&concave, 0, 3}};
    ASSERT_FALSE(LocalLeastCost(pair, Base, x));
    EXPECT_TRUE(DescendToLocalLeastCost(pair, Base, x));
    EXPECT_TRUE(LocalLeastCost(pair, Base, x));
    EXPECT_EQ(std::min(x[0], x[1]), 0.0);
    EXPECT_NEAR(std::max(x[0], x[1]), 2.0, 1e-15);

    std::vector<CostCurve> curves{CostCurve({0, 20, -0.00001}, -9999, 9999)};
    for (int k = 1; k < 20; ++k)
        curves.push_back(CostCurve({0, 20 + 0.001 * k, 0.001}, -9999, 9999));
    std::vector<DispatchUnit> many;
    for (const CostCurve& curve : curves)
        many.push_back({&curve, -99.99, 99.99});
    std::vector<double> shares(many.size(), 2.59 / 20);
    ASSERT_FALSE(LocalLeastCost(many, Base, shares));
    EXPECT_TRUE(DescendToLocalLeastCost(many, Base, shares));
    EXPECT_NEAR(Base * shares[0], 437.036255, 0.5);
    EXPECT_NEAR(CostOf(many, shares), 5177.835388889, 1e-8 * 5177.8);
}

// A unit whose cost is more than a double holds over part of its range
// (10 p + 3e276 p^60: 1e300 at 2.46 MW, inf from 3.3 MW, its slopes up to
// 1e308 below) beside a convex or a concave one: the price of the start
// spans those slopes, and the dispatch reaches the least cost.
TEST(FixedSumDispatchTest, ACostBeyondADoubleOnPartOfARangeIsSharedAtItsLeastCost)
{
    std::vector<double> coefficients(61, 0.0);
    coefficients[1] = 10.0;
    coefficients[60] = 3e276; // 10 p + 3e276 p^60: 1e300 at 2.46 MW, inf at 5 MW
    const CostCurve steep(coefficients, 0, 300), convex({0, 5, 0.01}, 0, 300), concave({0, 5, -0.001}, 0, 300);
    for (const CostCurve* partner : {&convex, &concave}) {
        const std::vector<DispatchUnit> units = {{&steep, 0, 0.05}, {partner, 0, 3}};
        Dispatch d;
        ASSERT_EQ(DispatchFixedSum(units, Base, 1.5, d), DispatchOutcome::Shared);
        EXPECT_EQ(d.X[0], 0.0);
        EXPECT_EQ(d.X[1], 1.5);
        EXPECT_NEAR(d.Cost, partner->Cost(150.0), 1e-9);
    }
}

// Curves that are not convex end at a local least cost; a cost that
// overflows on the whole of a range has none.
TEST(FixedSumDispatchTest, CurvesNotConvexEndAtALocalLeastCostOrNone)
{
    const CostCurve dear({0, 20, -0.001}, 0, 300), cheap({0, 10, -0.001}, 0, 300);
    const CostCurve mildlyConcave({0, 10, -0.001}, 0, 300), steep({0, 5, 0.01}, 0, 300);
    const CostCurve concave({0, 10, -0.01}, 0, 300), convex({0, 5, 0.015}, 0, 300);
    const CostCurve overflowing({0, 10, 0, 0, -1e300}, 0, 300); // -inf from 116 MW
    struct Case {
        const char* what;
        std::vector<DispatchUnit> units;
        double total;
        DispatchOutcome outcome;
        std::vector<double> shares; // empty: any local least cost
        double cost;                // NAN: below costAbove
        double costAbove;
    } cases[] = {
        {"two concave curves", {{&dear, 0, 3}, {&cheap, 0, 3}}, 1.5, DispatchOutcome::Shared, {0, 1.5}, 1477.5, 0},
        {"concave and convex", {{&mildlyConcave, 0, 3}, {&steep, 0, 3}}, 3.0, DispatchOutcome::Shared,
         {1.0 / 1.8, 3.0 - 1.0 / 1.8}, NAN, HUGE_VAL},
        {"concave against two convex", {{&concave, 0, 3}, {&convex, 0, 3}, {&convex, 0, 3}}, 3.0,
         DispatchOutcome::Shared, {}, NAN, 2200.0},
        {"a cost that overflows beyond 116 MW", {{&overflowing, 0, 3}, {&steep, 0, 3}}, 1.5, DispatchOutcome::Shared,
         {0, 1.5}, 975.0, 0},
        {"a cost that overflows on the whole range", {{&overflowing, 2, 3}, {&steep, 0, 3}}, 2.5,
         DispatchOutcome::NoLeastCost, {}, NAN, 0},
    };
    for (const Case& c : cases) {
        Dispatch d;
        ASSERT_EQ(DispatchFixedSum(c.units, Base, c.total, d), c.outcome) << c.what;
        if (c.outcome != DispatchOutcome::Shared) {
            EXPECT_TRUE(d.X.empty()) << c.what;
            continue;
        }
        ExpectFeasible(c.units, c.total, d, c.what);
        EXPECT_TRUE(LocalLeastCost(c.units, Base, d.X)) << c.what;
        for (size_t k = 0; k < c.shares.size(); ++k)
            EXPECT_NEAR(d.X[k], c.shares[k], 1e-9) << c.what << " unit " << k;
        if (std::isnan(c.cost))
            EXPECT_LT(d.Cost, c.costAbove) << c.what;
        else
            EXPECT_NEAR(d.Cost, c.cost, 1e-9 * c.cost) << c.what;
    }
}

} // namespace

namespace {

// A concave unit inside its range beside convex ones of larger curvature:
// the least cost is where their marginal costs meet, 10 - 0.002 a = 5 + 0.02
// b (a = 55.6 MW of 300; of 600 with two partners, a = 125 MW), and the
// dispatch finds it to 1e-9 of them.
TEST(FixedSumDispatchTest, AnInteriorLocalLeastCostMeetsItsPartnersMarginalCost)
{
    const CostCurve concave({0, 10, -0.001}, 0, 300), convex({0, 5, 0.01}, 0, 300);
    struct Case {
        const char* what;
        std::vector<DispatchUnit> units;
        double total;
        double a; // MW
    } cases[] = {
        {"beside a quadratic", {{&concave, 0, 3}, {&convex, 0, 3}}, 3.0, 500.0 / 9},
        {"beside two quadratics", {{&concave, 0, 3}, {&convex, 0, 3}, {&convex, 0, 3}}, 6.0, 125.0},
    };
    const auto expectMet = [](const Case& c, const std::vector<double>& x, const char* how) {
        const double a = Slope(*c.units[0].Curve, Base * x[0]), b = Slope(*c.units[1].Curve, Base * x[1]);
        EXPECT_NEAR(Base * x[0], c.a, 1e-6) << c.what << how;
        EXPECT_NEAR(a, b, 1e-9 * b) << c.what << how;
    };
    for (const Case& c : cases) {
        Dispatch d;
        ASSERT_EQ(DispatchFixedSum(c.units, Base, c.total, d), DispatchOutcome::Shared) << c.what;
        expectMet(c, d.X, ", dispatched");
        // The descent alone, from equal shares.
        std::vector<double> x(c.units.size(), c.total / c.units.size());
        EXPECT_TRUE(DescendToLocalLeastCost(c.units, Base, x)) << c.what;
        expectMet(c, x, ", descended");
    }
}

// Seeded random sharings of 2 to 60 units, any number of them not convex
// (concave quadratics, cubics, piecewise-linear curves whose slopes fall or
// step at an inner point), of any total within the summed bounds: every one
// is shared, at a local least cost.
TEST(FixedSumDispatchTest, AnySharingWithinTheBoundsReachesALocalLeastCost)
{
    std::mt19937 random(78);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int n = 0; n < 1000; ++n) {
        const int count = 2 + static_cast<int>(59 * uniform(random));
        std::vector<CostCurve> curves;
        std::vector<DispatchUnit> units;
        double lowest = 0.0, highest = 0.0;
        for (int k = 0; k < count; ++k) {
            const double lo = 50 * uniform(random), hi = lo + 10 + 200 * uniform(random), slope = 10 + 30 * uniform(random);
            switch (static_cast<int>(4 * uniform(random))) {
            case 0:
                curves.push_back(CostCurve({0, slope, 0.001 + 0.05 * uniform(random)}, lo, hi));
                break;
            case 1:
                curves.push_back(CostCurve({0, slope, -0.001 - 0.05 * uniform(random)}, lo, hi));
                break;
            case 2:
                curves.push_back(CostCurve({0, slope, -0.1 * uniform(random), 0.0005 * uniform(random)}, lo, hi));
                break;
            default: {
                std::vector<double> points{lo}, values{0.0};
                for (int s = 1; s < 4; ++s) {
                    points.push_back(s == 2 && uniform(random) < 0.3 ? points.back() : lo + (hi - lo) * s / 3.0);
                    values.push_back(values.back() + slope * (0.5 + 1.5 * uniform(random)) * (hi - lo) / 3.0);
                }
                points.back() = hi;
                curves.push_back(PiecewiseLinearCurve(points, values));
            }
            }
            lowest += lo / Base;
            highest += hi / Base;
        }
        for (int k = 0; k < count; ++k)
            units.push_back({&curves[k], curves[k].Min / Base, curves[k].Max / Base});
        const double total = lowest + uniform(random) * (highest - lowest);
        Dispatch d;
        ASSERT_EQ(DispatchFixedSum(units, Base, total, d), DispatchOutcome::Shared) << "case " << n;
        ExpectFeasible(units, total, d, "a random sharing");
        EXPECT_TRUE(LocalLeastCost(units, Base, d.X)) << "case " << n;
    }
}

// A unit a rounding below the kink of its curve at 100 MW (slopes 12, then
// 10) takes from a full partner whose marginal cost, 10 (1 + 5e-9), lies
// above the 10 beyond the kink by a little more than the tolerance: the
// shift saves 6e-14, less than the cost's rounding, and the descent still
// takes it, weighing each unit's slope on the side it moves to.
TEST(FixedSumDispatchTest, ADescentTakesASavingLostInRounding)
{
    const CostCurve kink = PiecewiseLinearCurve({0, 100, 300}, {0, 1200, 3200});
    const CostCurve partner({0, 8.00000005, 0.01}, 0, 300);
    const std::vector<DispatchUnit> units = {{&kink, 0, 3}, {&partner, 0, 1}};
    std::vector<double> x = {0.9999999999999999, 1};
    ASSERT_FALSE(LocalLeastCost(units, Base, x));
    EXPECT_TRUE(DescendToLocalLeastCost(units, Base, x));
    EXPECT_TRUE(LocalLeastCost(units, Base, x));
}

// A cubic whose slope, 10 + 0.03 (p - 3)^2, dips below the price 10.1 of a
// line only within 1.83 MW of its turn at 3 MW, between two of the even
// samples of its range: its response to the price is taken there, 4.83 MW
// (0.15 cheaper than none), where its slope rises through the price.
TEST(FixedSumDispatchTest, AResponseTakesTheDipOfACubicSlopeBetweenSamples)
{
    const CostCurve cubic({0, 10.27, -0.09, 0.01}, 0, 1000), line({0, 10.1, 0}, 0, 1000);
    Dispatch d;
    ASSERT_EQ(DispatchFixedSum({{&cubic, 0, 10}, {&line, 0, 10}}, Base, 5.0, d), DispatchOutcome::Shared);
    EXPECT_NEAR(Base * d.X[0], 3 + std::sqrt(0.1 / 0.03), 1e-6);
}

// A descent that ends on a bound not exact in binary: the cheap unit at 0.1
// takes the dearer one's output up to its upper bound 0.3 and holds it
// exactly, a local least cost.
TEST(FixedSumDispatchTest, ADescentEndsExactlyOnABoundNotExactInBinary)
{
    const CostCurve cheap({0, 10, -0.001}, 0, 300), dear({0, 20, -0.001}, 0, 300);
    const std::vector<DispatchUnit> units = {{&cheap, 0, 0.3}, {&dear, 0, 1}};
    std::vector<double> x = {0.1, 0.5};
    EXPECT_TRUE(DescendToLocalLeastCost(units, Base, x));
    EXPECT_EQ(x[0], 0.3);
    EXPECT_NEAR(x[1], 0.3, 1e-16);
    EXPECT_TRUE(LocalLeastCost(units, Base, x));
    // From 0.2 to 0.9, where 0.2 + (0.9 - 0.2) is 0.8999999999999999.
    const std::vector<DispatchUnit> wider = {{&cheap, 0, 0.9}, {&dear, 0, 1}};
    x = {0.2, 0.7};
    EXPECT_TRUE(DescendToLocalLeastCost(wider, Base, x));
    EXPECT_EQ(x[0], 0.9);
    EXPECT_EQ(x[1], 0.0);
}

} // namespace

// Two concave units whose responses both jump from 0 to 100 MW at the
// start's price (each has an average cost of 15 a MW over its range) share
// 50 MW: the first in the order takes the rest, and the descent keeps it,
// each a local least cost: 20 p - 0.05 p^2 alone costs 875, 16 p - 0.01 p^2
// alone 775. The order fixes which of them a dispatch ends at.
TEST(FixedSumDispatchTest, UnitsThatJumpAtTheStartsPriceTakeTheRestInTheirOrder)
{
    const CostCurve steep({0.0, 20.0, -0.05}, 0, 100), flat({0.0, 16.0, -0.01}, 0, 100);
    struct Case {
        std::vector<DispatchUnit> units;
        double cost;
    } cases[] = {{{{&steep, 0.0, 1.0}, {&flat, 0.0, 1.0}}, 875.0}, {{{&flat, 0.0, 1.0}, {&steep, 0.0, 1.0}}, 775.0}};
    for (const Case& c : cases) {
        Dispatch d;
        ASSERT_EQ(DispatchFixedSum(c.units, 100.0, 0.5, d), DispatchOutcome::Shared);
        EXPECT_NEAR(d.X[0], 0.5, 1e-12) << c.cost;
        EXPECT_NEAR(d.X[1], 0.0, 1e-12) << c.cost;
        EXPECT_NEAR(d.Cost, c.cost, 1e-9) << c.cost;
    }
}
