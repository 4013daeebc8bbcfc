// The reduction of a problem's rows: an inequality over the columns of an
// equality, with its coefficients up to sign, is decided by that equality
// (a bus at the end of one line whose injection is fixed: the line's flow);
// it is dropped where the equality leaves it binding or nearly so.
#include "ReducedRows.h"

#include <gtest/gtest.h>

namespace {

// x0 - x1 = 0.5 (scaled by 2 in the problem), then the two flow limits
// +-(x0 - x1) <= limit, and one inequality over other coefficients.
LinearProblem LineProblem(double limit)
{
    LinearProblem p;
    p.nvar = 2;
    p.ncon = 4;
    p.neq = 1;
    p.rowStart = {0, 2, 4, 6, 8};
    p.columns = {0, 1, 1, 0, 0, 1, 0, 1};
    p.values = {2.0, -2.0, 1.0, -1.0, 1.0, -1.0, 1.0, 1.0};
    p.b = {1.0, limit, limit, 3.0};
    p.lower = {-1.57, -1.57};
    p.upper = {1.57, 1.57};
    return p;
}

TEST(ReducedRowsTest, InequalitiesThatAnEqualityDecidesAreDroppedOrProveInfeasibility)
{
    const std::vector<double> x(2, 0.0);
    struct Case {
        double limit;
        bool feasible;
        int rows; // kept: the equality, the other inequality and the limits not near binding
    } cases[] = {{0.5, true, 3}, {0.5 + 1e-12, true, 3}, {0.5 + 1e-7, true, 3}, {0.8, true, 4}, {0.4, false, 0}};
    for (const Case& c : cases) {
        Reduction r;
        ASSERT_EQ(Reduce(LineProblem(c.limit), x, r), c.feasible) << c.limit;
        if (!c.feasible)
            continue;
        EXPECT_EQ(r.rows.Count(), c.rows) << c.limit;
        EXPECT_EQ(r.rows.equalities, 1) << c.limit;
        EXPECT_EQ(r.rows.problemRow.back(), 3) << c.limit;
    }
}

} // namespace
