// The linearly constrained minimiser on small problems with known answers.
#include "MinConGenLin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Two generators: 10 x + 0.05 x^2 and 12 x + 0.025 x^2 (x in MW). At equal
// incremental cost 10 + 0.1 x1 = 12 + 0.05 x2 with x1 + x2 = 200: x1 = 80, x2 = 120, lambda = 18.
double TwoGenCost(const double* x)
{
    // Shared by the plain, nested and flat objectives; at the optimum (80, 120) it gives 800 + 320
    // + 1440 + 360 = 2920.
    return 10 * x[0] + 0.05 * x[0] * x[0] + 12 * x[1] + 0.025 * x[1] * x[1];
}

// Overwritten on each evaluation, so after a solve it holds the last point the minimiser asked the
// objective about.
std::vector<double> LastPoint;

void TwoGenObjective(int n, double x[], double* f)
{
    // The point is copied before the cost is computed, so even the final evaluation is recorded.
    LastPoint.assign(x, x + n);
    *f = TwoGenCost(x);
}

// One entry per message the print procedure receives; the message text itself is dropped.
struct Recorded {
    int type;
    long code;
    std::string function;
};
std::vector<Recorded> Errors;

// Matches the print-procedure callback installed with ErrorPrintProc; the fourth argument, the
// message, is ignored.
void RecordError(int type, long code, const char* function, const char*)
{
    Errors.push_back({type, code, function});
}

// Each test starts from the default settings (types 4 and 5 printed) with
// the printer recording; other studies in the same process may have changed them.
class NumericTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Errors.clear();
        // Type 3 off, types 4 and 5 on, and RecordError as printer; the trailing 0 ends the option
        // list.
        imsl_error_options(ErrorSetPrint, 3, 0, ErrorSetPrint, 4, 1, ErrorSetPrint, 5, 1, ErrorPrintProc, RecordError,
                           0);
    }
    // Removes the recording printer so later code in the process no longer writes into Errors.
    void TearDown() override { imsl_error_options(ErrorPrintProc, nullptr, 0); }
};

TEST_F(NumericTest, TwoGeneratorDispatchMeetsAtEqualIncrementalCost)
{
    double a[] = {1, 1};
    double b[] = {200};
    double lower[] = {0, 0}, upper[] = {300, 300};
    double x[2] = {0, 0}, value = 0, multipliers[2] = {0, 0};
    int activeCount = -1, active[1 + 4] = {-1};
    // Equal incremental cost with x2 = 200 - x1 gives 10 + 0.1 x1 = 22 - 0.05 x1, so x1 = 80 and
    // lambda = 18. The active list is filled with -1 first so a missing write shows.
    double* result = imsl_d_min_con_gen_lin(TwoGenObjective, 2, 1, 1, a, b, lower, upper, MinConSolutionArray, x,
                                            MinConTolerance, 0.001, MinConActiveCount, &activeCount, MinConActiveList,
                                            active, MinConMultipliers, multipliers, MinConObjectiveValue, &value, 0);
    // With MinConSolutionArray the returned pointer is the caller's own array.
    ASSERT_EQ(result, x);
    EXPECT_NEAR(x[0], 80.0, 1e-6);
    EXPECT_NEAR(x[1], 120.0, 1e-6);
    EXPECT_NEAR(value, TwoGenCost(x), 1e-9);
    EXPECT_EQ(activeCount, 1);
    EXPECT_EQ(active[0], 0);
    EXPECT_NEAR(multipliers[0], 18.0, 1e-4);
    // The last evaluation was at the returned point.
    ASSERT_EQ(LastPoint.size(), 2u);
    // Exact equality: the objective's last call must be at exactly the returned point, not merely
    // near it.
    EXPECT_EQ(LastPoint[0], x[0]);
    EXPECT_EQ(LastPoint[1], x[1]);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(NumericTest, ActiveBoundAndBindingRowShiftTheDispatch)
{
    double lower[] = {0, 0}, x[2];
    {
        // The free share of x1 would be 80; its bound of 50 binds, leaving 150 for x2.
        double a[] = {1, 1}, b[] = {200}, upper[] = {50, 300};
        ASSERT_NE(imsl_d_min_con_gen_lin(TwoGenObjective, 2, 1, 1, a, b, lower, upper, MinConSolutionArray, x, 0),
                  nullptr);
        EXPECT_NEAR(x[0], 50.0, 1e-6);
        EXPECT_NEAR(x[1], 150.0, 1e-6);
    }
    {
        // x1 <= 60 as a row, x1 - x2 <= 1e30 never binds.
        double a[] = {1, 1, 1, 0, 1, -1}, b[] = {200, 60, 1e30}, upper[] = {300, 300};
        // Three rows, one equality: the first row is the balance, the other two are inequalities
        // of the form row <= b.
        ASSERT_NE(imsl_d_min_con_gen_lin(TwoGenObjective, 2, 3, 1, a, b, lower, upper, MinConSolutionArray, x, 0),
                  nullptr);
        EXPECT_NEAR(x[0], 60.0, 1e-6);
        EXPECT_NEAR(x[1], 140.0, 1e-6);
    }
}

TEST_F(NumericTest, EvaluationLimitReturnsAFeasiblePointWithAWarning)
{
    // Warnings are switched on so the evaluation-limit warning reaches RecordError; after 3
    // evaluations the point still meets the balance to 1e-9, though it need not be optimal.
    imsl_error_options(ErrorSetPrint, NumericWarning, 1, 0);
    double a[] = {1, 1}, b[] = {200}, lower[] = {0, 0}, upper[] = {300, 300}, x[2];
    ASSERT_NE(imsl_d_min_con_gen_lin(TwoGenObjective, 2, 1, 1, a, b, lower, upper, MinConSolutionArray, x,
                                     MinConMaxEvaluations, 3, 0),
              nullptr);
    EXPECT_NEAR(x[0] + x[1], 200.0, 1e-9);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].type, NumericWarning);
}

TEST_F(NumericTest, AStartMarginThatIsNotAFiniteShareIsRefused)
{
    double a[] = {1, 1}, b[] = {200}, lower[] = {0, 0}, upper[] = {300, 300}, x[2];
    // A negative, a NaN and an infinite margin are each refused with one NumericBadOption record;
    // 0.5 is accepted and still reaches x1 = 80.
    for (double margin : {-0.1, std::nan(""), HUGE_VAL}) {
        Errors.clear();
        EXPECT_EQ(imsl_d_min_con_gen_lin(TwoGenObjective, 2, 1, 1, a, b, lower, upper, MinConSolutionArray, x,
                                         MinConFlatStartMargin, margin, 0),
                  nullptr)
            << margin;
        ASSERT_EQ(Errors.size(), 1u) << margin;
        EXPECT_EQ(Errors[0].code, NumericBadOption);
    }
    ASSERT_NE(imsl_d_min_con_gen_lin(TwoGenObjective, 2, 1, 1, a, b, lower, upper, MinConSolutionArray, x,
                                     MinConFlatStartMargin, 0.5, 0),
              nullptr);
    EXPECT_NEAR(x[0], 80.0, 1e-6);
}

// Its unconstrained minimum (1, 3, 0) breaks every row, so the answer is set by the rows and the
// fixed bound.
void ThreeVarObjective(int, double x[], double* f)
{
    *f = (x[0] - 1) * (x[0] - 1) + 2 * (x[1] - 3) * (x[1] - 3) + 100 * x[2] * x[2];
}

TEST_F(NumericTest, FixedVariablesKeepTheirValue)
{
    // x3 fixed at 5; x1 + x2 + x3 = 20 and x1 - x2 = 0 leave x1 = x2 = 7.5.
    double a[] = {1, 1, 1, 1, -1, 0}, b[] = {20, 0};
    double lower[] = {-100, -100, 5}, upper[] = {100, 100, 5}, x[3];
    // Both rows are equalities (ncon = neq = 2), so x1 = x2 and x1 + x2 = 15.
    ASSERT_NE(imsl_d_min_con_gen_lin(ThreeVarObjective, 3, 2, 2, a, b, lower, upper, MinConSolutionArray, x, 0),
              nullptr);
    EXPECT_EQ(x[2], 5.0);
    EXPECT_NEAR(x[0], 7.5, 1e-7);
    EXPECT_NEAR(x[1], 7.5, 1e-7);

    // Every variable fixed: the point is checked against the rows only.
    double allLower[] = {7.5, 7.5, 5}, x2[3];
    // At (7.5, 7.5, 5) the rows give 20 and 0, so the point is accepted; at (7, 8, 5) the second
    // row gives -1 and the call returns null.
    EXPECT_NE(imsl_d_min_con_gen_lin(ThreeVarObjective, 3, 2, 2, a, b, allLower, allLower, MinConSolutionArray, x2, 0),
              nullptr);
    double wrong[] = {7, 8, 5};
    EXPECT_EQ(imsl_d_min_con_gen_lin(ThreeVarObjective, 3, 2, 2, a, b, wrong, wrong, MinConSolutionArray, x2, 0),
              nullptr);
}

TEST_F(NumericTest, InconsistentEqualitiesGiveNullAndReportPerSettings)
{
    // Row-major rows x1 + x2 = 1 and 2 x1 + 2 x2 = 3 contradict each other.
    double a[] = {1, 1, 2, 2}, b[] = {1, 3};
    double lower[] = {-10, -10}, upper[] = {10, 10}, x[2];
    EXPECT_EQ(imsl_d_min_con_gen_lin(TwoGenObjective, 2, 2, 2, a, b, lower, upper, MinConSolutionArray, x, 0), nullptr);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].type, NumericFatal);
    EXPECT_EQ(Errors[0].function, "imsl_d_min_con_gen_lin");

    // With fatal errors not printed the call still fails, but nothing new is recorded.
    imsl_error_options(ErrorSetPrint, NumericFatal, 0, 0);
    EXPECT_EQ(imsl_d_min_con_gen_lin(TwoGenObjective, 2, 2, 2, a, b, lower, upper, MinConSolutionArray, x, 0), nullptr);
    EXPECT_EQ(Errors.size(), 1u);

    // Dependent but consistent rows are accepted.
    double consistent[] = {1, 2};
    // b = (1, 2) makes the second row twice the first, so the rows are dependent but consistent.
    EXPECT_NE(imsl_d_min_con_gen_lin(TwoGenObjective, 2, 2, 2, a, consistent, lower, upper, MinConSolutionArray, x, 0),
              nullptr);
    EXPECT_NEAR(x[0] + x[1], 1.0, 1e-9);
}

TEST_F(NumericTest, InvalidProblemsAreRefusedWithNull)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each case spoils one input of the valid two-generator problem: a non-finite entry, crossed
    // bounds, no variables, or more equalities than rows.
    struct Case {
        const char* what;
        double a0, b0, lower1, upper1;
        int nvar, neq;
    } cases[] = {
        {"non-finite row", nan, 200, 0, 300, 2, 1},
        {"non-finite rhs", 1, inf, 0, 300, 2, 1},
        {"non-finite bound", 1, 200, -inf, 300, 2, 1},
        {"lower above upper", 1, 200, 10, 5, 2, 1},
        {"no variables", 1, 200, 0, 300, 0, 1},
        {"more equalities than rows", 1, 200, 0, 300, 2, 2},
    };
    for (const Case& c : cases) {
        Errors.clear();
        double a[] = {c.a0, 1}, b[] = {c.b0}, lower[] = {0, c.lower1}, upper[] = {300, c.upper1}, x[2];
        EXPECT_EQ(imsl_d_min_con_gen_lin(TwoGenObjective, c.nvar, 1, c.neq, a, b, lower, upper, MinConSolutionArray,
                                         x, 0),
                  nullptr)
            << c.what;
        ASSERT_EQ(Errors.size(), 1u) << c.what;
        // Every refused input is reported once, as NumericTerminal.
        EXPECT_EQ(Errors[0].type, NumericTerminal) << c.what;
    }
    double a[] = {1, 1}, b[] = {200}, lower[] = {0, 0}, upper[] = {300, 300};
    // The value 4711 sits where an option code is expected; the call must return null.
    EXPECT_EQ(imsl_d_min_con_gen_lin(TwoGenObjective, 2, 1, 1, a, b, lower, upper, 4711, 1.0, 0), nullptr);
}

// Nested problem: the outer objective prices y1 by the cheapest way of sharing
// it between the two generators of TwoGenCost; the third generator costs 15 y2 + 0.05 y2^2.
void InnerObjective(int, double x[], double* f)
{
    *f = TwoGenCost(x);
}

// Solves the two-generator dispatch for a total of y inside another solve's objective, so the
// minimiser must allow nested calls; NaN on failure.
double InnerCost(double y)
{
    double a[] = {1, 1}, b[] = {y}, lower[] = {0, 0}, upper[] = {300, 300}, x[2], value = 0;
    if (!imsl_d_min_con_gen_lin(InnerObjective, 2, 1, 1, a, b, lower, upper, MinConSolutionArray, x,
                                MinConObjectiveValue, &value, 0))
        return NAN;
    return value;
}

// y[0] is the total of the first two generators, priced by the inner solve; y[1] is the third
// generator.
void OuterObjective(int, double y[], double* f)
{
    *f = InnerCost(y[0]) + 15 * y[1] + 0.05 * y[1] * y[1];
}

// The same three generators as one problem, for comparison with the nested form.
void FlatObjective(int, double x[], double* f)
{
    *f = TwoGenCost(x) + 15 * x[2] + 0.05 * x[2] * x[2];
}

TEST_F(NumericTest, NestedCallMatchesTheFlatProblem)
{
    // y[0] may reach 600 because the two inner generators have 300 MW each.
    double a[] = {1, 1}, b[] = {300}, lower[] = {0, 0}, upper[] = {600, 300}, y[2], outer = 0;
    ASSERT_NE(imsl_d_min_con_gen_lin(OuterObjective, 2, 1, 1, a, b, lower, upper, MinConSolutionArray, y,
                                     MinConTolerance, 0.001, MinConObjectiveValue, &outer, 0),
              nullptr);
    double a3[] = {1, 1, 1}, lower3[] = {0, 0, 0}, upper3[] = {300, 300, 300}, x[3], flat = 0;
    ASSERT_NE(imsl_d_min_con_gen_lin(FlatObjective, 3, 1, 1, a3, b, lower3, upper3, MinConSolutionArray, x,
                                     MinConObjectiveValue, &flat, 0),
              nullptr);
    EXPECT_NEAR(y[1], x[2], 1e-5);
    EXPECT_NEAR(y[0], x[0] + x[1], 1e-5);
    // The relative tolerance allows for the outer solve seeing costs that each carry the inner
    // solve's own tolerance.
    EXPECT_NEAR(outer, flat, 1e-7 * flat);
}

} // namespace
