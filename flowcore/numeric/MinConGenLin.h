// Linearly constrained minimisation of a smooth objective, and the error
// settings of that minimiser. The calling shape is the one the optimisation
// studies of flowcore use: the problem in dense arrays, then pairs of an option
// code and its value(s), ended by 0.
#ifndef FLOWCORE_NUMERIC_MINCONGENLIN_H
#define FLOWCORE_NUMERIC_MINCONGENLIN_H

#include <cmath>

// Objective callback: number of variables, the point, where to store f(x).
typedef void (*MinConObjective)(int nvar, double x[], double* f);

// Exact gradient callback: number of variables, the point, where to store grad f(x).
typedef void (*MinConGradientFunction)(int nvar, double x[], double gradient[]);

// Second derivatives of a separable objective (sum of functions of one
// variable each): number of variables, the point, where to store d2f/dx_j^2.
typedef void (*MinConCurvatureFunction)(int nvar, double x[], double curvature[]);

// A constraint matrix held by rows: row i has the entries columns[k],
// values[k] for k in rowStart[i] .. rowStart[i + 1] - 1 (columns from 0; a
// position given twice adds up).
struct MinConSparseRows {
    const int* rowStart; // ncon + 1 entries, rowStart[0] = 0
    const int* columns;
    const double* values;
};

// Error print procedure: error type, error code, reporting function, message.
typedef void (*NumericErrorPrinter)(int type, long code, const char* function, const char* message);

// The limit on objective evaluations without MinConMaxEvaluations.
constexpr int MinConDefaultMaxEvaluations = 100000;

// Option codes of imsl_d_min_con_gen_lin, each followed by its value.
enum MinConOption {
    MinConTolerance = 10053,      // double: feasibility tolerance that a solution must meet
    MinConStartPoint = 10100,     // const double[nvar]: start point (default: 0 moved into the bounds)
    MinConMaxEvaluations = 10103, // int: limit on objective evaluations (default MinConDefaultMaxEvaluations)
    MinConObjectiveValue = 10125, // double*: receives f at the solution
    MinConSolutionArray = 10260,  // double[nvar]: receives the solution; it is also the result
    MinConActiveList = 11141,     // int[ncon + 2 nvar]: receives the active constraint rows (from 0)
    MinConActiveCount = 11142,    // int*: receives the number of active constraint rows
    MinConMultipliers = 11144,    // double[nvar]: receives the multipliers of the first nvar active rows
    // Our own codes.
    MinConGradient = 20100,       // MinConGradientFunction: exact gradient in place of finite differences
    MinConCurvature = 20101,      // MinConCurvatureFunction: the objective is separable, with these second derivatives
    MinConSparseMatrix = 20102,   // const MinConSparseRows*: the constraint matrix by rows; a may then be null
    // double: the interior point's start keeps each variable without curvature at least this share of its
    // bound's size (at least 1) inside its bounds (default 0: as the others)
    MinConFlatStartMargin = 20103,
    // int: 1: the interior point eliminates each variable whose rows all couple it with one other variable
    // (an epigraph's) from its Newton matrix in closed form (PendantColumns.h); default 0: none
    MinConPendantElimination = 20104
};

// Option codes of imsl_error_options.
enum ErrorOption {
    ErrorSetPrint = 10190, // int type, int setting: print errors of that type (setting 1) or not (0)
    ErrorPrintProc = 10195 // NumericErrorPrinter: where printed errors go (null: standard error)
};

// Error types raised by the minimiser. Types 1 to 7 can be set; only these three occur.
enum NumericErrorType {
    NumericWarning = 3,  // a point is returned but the evaluation limit stopped the search
    NumericFatal = 4,    // no solution: infeasible constraints or the search failed
    NumericTerminal = 5  // the problem or an option is invalid
};

// Error codes raised by the minimiser.
enum NumericErrorCode {
    NumericBadSize = 1,
    NumericNotFinite = 2,
    NumericBadBounds = 3,
    NumericBadOption = 4,
    NumericInfeasible = 5,
    NumericNoConvergence = 6,
    NumericEvaluationLimit = 7
};

// imsl_d_min_con_gen_lin minimises fcn(x) over x in R^nvar subject to
//   a[i] . x  = b[i]   for the first neq rows of a,
//   a[i] . x <= b[i]   for the other ncon - neq rows (b[i] >= 1e30: no limit),
//   xlb <= x <= xub    (equal bounds fix the variable; |bound| >= 1e30: no bound).
// a is ncon rows by nvar columns, row after row, or given by rows with
// MinConSparseMatrix. Gradients are central finite differences kept inside
// the bounds unless MinConGradient gives them. Dense problems without an
// exact gradient are solved by SLSQP over the free variables; a sparse matrix
// or an exact gradient takes the sparse interior-point solver, which uses the
// curvature of MinConCurvature or else a quasi-Newton approximation. Separable
// problems with curvature take our own interior-point method first, Ipopt
// only where it can neither certify an optimum nor prove the constraints
// infeasible, and the interior point once more, Newton's method on the
// curvature below 0 as well, where Ipopt cannot certify one either and the
// first try met such curvature; each counts as solved only when its answer's
// relative primal and dual residuals and duality gap are all at most 1e-9
// (a null result otherwise). The objective is evaluated once more at
// the returned point, so whatever it writes matches the solution. The callback
// may call this function again (nested problems). Returns the solution array
// given with MinConSolutionArray, or a new array to be released with free(),
// or null when there is no solution; errors never end the process and are
// printed only as the error settings say.
double* imsl_d_min_con_gen_lin(MinConObjective fcn, int nvar, int ncon, int neq, double a[], double b[],
                               double xlb[], double xub[], ...);

// How the last call of imsl_d_min_con_gen_lin on this thread to return was solved.
enum class MinConMethod { None, InteriorPoint, Ipopt, Slsqp };

struct MinConReport {
    // The method whose answer was taken; where none was, Ipopt if it was
    // tried, else the one tried.
    MinConMethod method = MinConMethod::None;
    bool fallback = false;  // the interior point could not decide and Ipopt took over
    bool infeasible = false; // the interior point proved that no point satisfies the constraints
    bool certified = false; // the answer's certificate holds (the interior point and Ipopt)
    // The relative primal and dual residuals and duality gap of that answer
    // (HUGE_VAL where there is none).
    double primal = HUGE_VAL, dual = HUGE_VAL, gap = HUGE_VAL;
};

const MinConReport& MinConLastReport();

// While one lives, separable problems solved on its thread skip the interior
// point as if it could not decide, and Ipopt takes them.
class MinConForcedFallback {
public:
    MinConForcedFallback();
    ~MinConForcedFallback();
    MinConForcedFallback(const MinConForcedFallback&) = delete;
    MinConForcedFallback& operator=(const MinConForcedFallback&) = delete;
};

// imsl_error_options takes pairs of an ErrorOption code and its value(s), ended by 0.
// Default: errors of types 4 and 5 are printed on the standard error stream.
void imsl_error_options(int code, ...);

#endif
