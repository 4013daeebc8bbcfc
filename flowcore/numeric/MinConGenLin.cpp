// imsl_d_min_con_gen_lin: reads the options, checks the problem, solves it
// and hands the results back in the caller's arrays.
#include "Certificate.h"
#include "LinearProblem.h"
#include "MinConGenLin.h"
#include "NumericError.h"
#include "ObjectiveEvaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>

namespace {

const char* const FunctionName = "imsl_d_min_con_gen_lin";

// The last solve's report on this thread.
thread_local MinConReport LastReport;
// MinConForcedFallback objects alive on this thread.
thread_local int ForcedFallbacks = 0;

struct Options {
    double* solution = nullptr;
    const double* start = nullptr;
    double* objectiveValue = nullptr;
    int* activeCount = nullptr;
    int* activeList = nullptr;
    double* multipliers = nullptr;
    MinConGradientFunction gradient = nullptr;
    MinConCurvatureFunction curvature = nullptr;
    const MinConSparseRows* sparse = nullptr;
    double tolerance = 1e-6;
    long maxEvaluations = MinConDefaultMaxEvaluations;
    double flatStartMargin = 0.0;
    int pendantElimination = 0;
};

// Reads code-value pairs up to the closing 0; false on an unknown code.
bool ReadOptions(va_list args, Options& options)
{
    for (int code = va_arg(args, int); code != 0; code = va_arg(args, int)) {
        switch (code) {
        case MinConSolutionArray: options.solution = va_arg(args, double*); break;
        case MinConStartPoint: options.start = va_arg(args, double*); break;
        case MinConObjectiveValue: options.objectiveValue = va_arg(args, double*); break;
        case MinConActiveCount: options.activeCount = va_arg(args, int*); break;
        case MinConActiveList: options.activeList = va_arg(args, int*); break;
        case MinConMultipliers: options.multipliers = va_arg(args, double*); break;
        case MinConTolerance: options.tolerance = va_arg(args, double); break;
        case MinConMaxEvaluations: options.maxEvaluations = va_arg(args, int); break;
        case MinConGradient: options.gradient = va_arg(args, MinConGradientFunction); break;
        case MinConCurvature: options.curvature = va_arg(args, MinConCurvatureFunction); break;
        case MinConSparseMatrix: options.sparse = va_arg(args, const MinConSparseRows*); break;
        case MinConFlatStartMargin: options.flatStartMargin = va_arg(args, double); break;
        case MinConPendantElimination: options.pendantElimination = va_arg(args, int); break;
        default: return false;
        }
    }
    return true;
}

bool AllFinite(const double* v, size_t n)
{
    return std::all_of(v, v + n, [](double d) { return std::isfinite(d); });
}

// The constraint matrix by rows, from the dense array or the sparse rows;
// false when an entry is not finite or a column out of range.
bool CopyRows(int nvar, int ncon, const double* a, const MinConSparseRows* sparse, LinearProblem& p)
{
    p.rowStart.assign(1, 0);
    for (int i = 0; i < ncon; ++i) {
        if (sparse) {
            for (int k = sparse->rowStart[i]; k < sparse->rowStart[i + 1]; ++k) {
                if (sparse->columns[k] < 0 || sparse->columns[k] >= nvar || !std::isfinite(sparse->values[k]))
                    return false;
                p.columns.push_back(sparse->columns[k]);
                p.values.push_back(sparse->values[k]);
            }
        } else {
            const double* row = a + static_cast<size_t>(i) * nvar;
            for (int j = 0; j < nvar; ++j) {
                if (!std::isfinite(row[j]))
                    return false;
                if (row[j] != 0.0) {
                    p.columns.push_back(j);
                    p.values.push_back(row[j]);
                }
            }
        }
        p.rowStart.push_back(static_cast<int>(p.columns.size()));
    }
    return true;
}

// Copies and checks the problem; on failure raises the error and returns false.
bool BuildProblem(MinConObjective fcn, int nvar, int ncon, int neq, const double* a, const double* b,
                  const double* xlb, const double* xub, const Options& options, LinearProblem& p)
{
    const MinConSparseRows* sparse = options.sparse;
    const bool haveRows = sparse ? sparse->rowStart && sparse->columns && sparse->values : a != nullptr;
    if (!fcn || nvar <= 0 || ncon < 0 || neq < 0 || neq > ncon || !xlb || !xub || (ncon > 0 && (!haveRows || !b))) {
        RaiseNumericError(NumericTerminal, NumericBadSize, FunctionName, "invalid problem size or missing array");
        return false;
    }
    if (!(options.tolerance > 0.0) || !std::isfinite(options.tolerance) || options.maxEvaluations <= 0 ||
        !(options.flatStartMargin >= 0.0) || !std::isfinite(options.flatStartMargin)) {
        RaiseNumericError(NumericTerminal, NumericBadOption, FunctionName,
                          "invalid tolerance, evaluation limit or start margin");
        return false;
    }
    if (!CopyRows(nvar, ncon, a, sparse, p) || !AllFinite(b, ncon) || !AllFinite(xlb, nvar) ||
        !AllFinite(xub, nvar) || (options.start && !AllFinite(options.start, nvar))) {
        RaiseNumericError(NumericTerminal, NumericNotFinite, FunctionName, "problem data not finite");
        return false;
    }
    for (int j = 0; j < nvar; ++j) {
        if (xlb[j] > xub[j]) {
            RaiseNumericError(NumericTerminal, NumericBadBounds, FunctionName, "lower bound above upper bound");
            return false;
        }
    }
    p.fcn = fcn;
    p.gradient = options.gradient;
    p.curvature = options.curvature;
    p.sparseInput = sparse != nullptr;
    p.nvar = nvar;
    p.ncon = ncon;
    p.neq = neq;
    p.b.assign(b, b + ncon);
    p.lower.assign(xlb, xlb + nvar);
    p.upper.assign(xub, xub + nvar);
    p.tolerance = options.tolerance;
    p.maxEvaluations = options.maxEvaluations;
    p.flatStartMargin = options.flatStartMargin;
    p.eliminatePendants = options.pendantElimination != 0;
    return true;
}

// The start point, or 0, moved into the bounds.
std::vector<double> StartPoint(const LinearProblem& p, const double* start)
{
    std::vector<double> x(p.nvar, 0.0);
    for (int j = 0; j < p.nvar; ++j)
        x[j] = std::min(p.upper[j], std::max(p.lower[j], start ? start[j] : 0.0));
    return x;
}

// Raises the error of a failed search; true when the point found is a result.
bool ReportStatus(SolveStatus status)
{
    switch (status) {
    case SolveStatus::Solved:
        return true;
    case SolveStatus::EvaluationLimit:
        RaiseNumericError(NumericWarning, NumericEvaluationLimit, FunctionName,
                          "the evaluation limit stopped the search before it converged");
        return true;
    case SolveStatus::Infeasible:
        RaiseNumericError(NumericFatal, NumericInfeasible, FunctionName, "no point satisfies the constraints");
        return false;
    case SolveStatus::NoConvergence:
        RaiseNumericError(NumericFatal, NumericNoConvergence, FunctionName, "the search did not converge");
        return false;
    case SolveStatus::EvaluationFailed:
        RaiseNumericError(NumericFatal, NumericNotFinite, FunctionName, "the objective value is not finite");
        return false;
    }
    return false;
}

// The active rows and their multipliers: the solver's own (rowMultipliers,
// one per row) when it has them, else least-squares estimates.
void WriteActiveSet(const LinearProblem& p, std::vector<double>& x, const std::vector<double>& rowMultipliers,
                    const Options& options)
{
    const std::vector<int> active = ActiveRows(p, x);
    if (options.activeCount)
        *options.activeCount = static_cast<int>(active.size());
    if (options.activeList)
        std::copy(active.begin(), active.end(), options.activeList);
    if (options.multipliers) {
        std::vector<double> lambda;
        if (!rowMultipliers.empty()) {
            for (int i : active)
                lambda.push_back(rowMultipliers[i]);
        } else {
            ObjectiveEvaluator evaluator(p);
            std::vector<double> gradient;
            evaluator.Gradient(x, gradient);
            lambda = Multipliers(p, x, active, gradient);
        }
        std::fill(options.multipliers, options.multipliers + p.nvar, 0.0);
        std::copy(lambda.begin(), lambda.begin() + std::min<size_t>(lambda.size(), p.nvar), options.multipliers);
    }
}

// Separable problems with curvature go to our interior-point method first,
// to Ipopt where it cannot decide, and back to the interior point, with the
// curvature below 0 as given (NegativeCurvature), where Ipopt cannot either
// and the first try met such curvature;
// other sparse problems or those with an exact gradient to Ipopt; the rest
// to SLSQP. rowMultipliers receives the solver's own multipliers, when it
// has them; report what was done.
SolveStatus Solve(const LinearProblem& problem, std::vector<double>& x, std::vector<double>& rowMultipliers,
                  MinConReport& report)
{
    Certificate certificate;
    auto certified = [&report, &certificate](MinConMethod method, SolveStatus status) {
        report.method = method;
        report.certified = status == SolveStatus::Solved && certificate.Holds();
        report.primal = certificate.primal;
        report.dual = certificate.dual;
        report.gap = certificate.gap;
        return status;
    };
    bool negativeMet = false;
    if (problem.curvature) {
        const std::vector<double> start = x;
        const SolveStatus status =
            ForcedFallbacks > 0
                ? SolveStatus::NoConvergence
                : SolveSeparableProblem(problem, x, rowMultipliers, certificate, NegativeCurvature::AsZero, &negativeMet);
        report.infeasible = status == SolveStatus::Infeasible;
        if (status != SolveStatus::NoConvergence)
            return certified(MinConMethod::InteriorPoint, status);
        x = start;
        report.fallback = true;
        certificate = Certificate();
    }
    if (problem.Sparse()) {
        const std::vector<double> start = x;
        const SolveStatus status = SolveSparseProblem(problem, x, rowMultipliers, certificate);
        if (status == SolveStatus::Solved || !negativeMet)
            return certified(MinConMethod::Ipopt, status);
        // Where Ipopt cannot decide either, the interior point tries once
        // more, Newton's method on the curves that bend the wrong way (where
        // its iterates met none, it would only repeat its first try).
        std::vector<double> point = start, multipliers;
        Certificate second;
        if (SolveSeparableProblem(problem, point, multipliers, second, NegativeCurvature::AsGiven) !=
            SolveStatus::Solved)
            return certified(MinConMethod::Ipopt, status);
        x.swap(point);
        rowMultipliers.swap(multipliers);
        certificate = second;
        return certified(MinConMethod::InteriorPoint, SolveStatus::Solved);
    }
    report.method = MinConMethod::Slsqp;
    return SolveLinearProblem(problem, x);
}

} // namespace

const MinConReport& MinConLastReport()
{
    return LastReport;
}

MinConForcedFallback::MinConForcedFallback()
{
    ++ForcedFallbacks;
}

MinConForcedFallback::~MinConForcedFallback()
{
    --ForcedFallbacks;
}

double* imsl_d_min_con_gen_lin(MinConObjective fcn, int nvar, int ncon, int neq, double a[], double b[],
                               double xlb[], double xub[], ...)
{
    Options options;
    va_list args;
    va_start(args, xub);
    const bool optionsRead = ReadOptions(args, options);
    va_end(args);
    if (!optionsRead) {
        RaiseNumericError(NumericTerminal, NumericBadOption, FunctionName, "unknown option code");
        return nullptr;
    }
    LinearProblem problem;
    if (!BuildProblem(fcn, nvar, ncon, neq, a, b, xlb, xub, options, problem))
        return nullptr;

    std::vector<double> x = StartPoint(problem, options.start);
    std::vector<double> rowMultipliers;
    MinConReport report;
    const SolveStatus status = Solve(problem, x, rowMultipliers, report);
    LastReport = report;
    if (!ReportStatus(status))
        return nullptr;
    WriteActiveSet(problem, x, rowMultipliers, options);

    // The last evaluation is at the solution, so what the objective wrote matches it.
    ObjectiveEvaluator evaluator(problem);
    const double value = evaluator.Value(x);
    if (options.objectiveValue)
        *options.objectiveValue = value;
    double* result = options.solution ? options.solution : static_cast<double*>(std::malloc(sizeof(double) * nvar));
    if (result)
        std::copy(x.begin(), x.end(), result);
    return result;
}
