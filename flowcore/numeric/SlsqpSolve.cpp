// Solves a LinearProblem with NLopt's SLSQP over the free variables.
//
// Before the search the problem is reduced: fixed variables (equal bounds) are
// moved into the right-hand sides, rows without a limit (b >= 1e30) and rows
// left without coefficients are dropped (after checking that they hold), and
// equality rows that depend on earlier ones are dropped after checking that
// they agree with them. Inconsistent equalities are thus found exactly rather
// than by a search that cannot converge.
#include "LinearProblem.h"
#include "ObjectiveEvaluator.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>

namespace {

// rows * xfree - rhs, as (in)equality constraints over the free variables.
struct ReducedRows {
    std::vector<double> a; // count x nfree
    std::vector<double> rhs;
    std::vector<double> nloptTolerance;
    // Orthonormal basis of the rows kept, with the rhs transformed alike
    // (equalities only: to detect dependent rows).
    std::vector<std::vector<double>> basis;
    std::vector<double> basisRhs;
    unsigned Count() const { return static_cast<unsigned>(rhs.size()); }
};

struct Reduction {
    std::vector<int> freeIndex;
    ReducedRows equalities;
    ReducedRows inequalities;
};

double Dot(const std::vector<double>& u, const std::vector<double>& v)
{
    double s = 0.0;
    for (size_t k = 0; k < u.size(); ++k)
        s += u[k] * v[k];
    return s;
}

void KeepRow(ReducedRows& rows, const std::vector<double>& coefficients, double rhs)
{
    rows.a.insert(rows.a.end(), coefficients.begin(), coefficients.end());
    rows.rhs.push_back(rhs);
    rows.nloptTolerance.push_back(1e-12 * std::max(1.0, std::fabs(rhs)));
}

// Modified Gram-Schmidt against the rows already kept. Returns false when the
// row depends on them but its right-hand side disagrees with theirs.
bool KeepEquality(ReducedRows& rows, const std::vector<double>& coefficients, double rhs, double tolerance)
{
    std::vector<double> r = coefficients;
    double beta = rhs;
    for (size_t k = 0; k < rows.basis.size(); ++k) {
        const double c = Dot(rows.basis[k], r);
        for (size_t j = 0; j < r.size(); ++j)
            r[j] -= c * rows.basis[k][j];
        beta -= c * rows.basisRhs[k];
    }
    const double norm = std::sqrt(Dot(r, r));
    if (norm <= 1e-10 * std::sqrt(Dot(coefficients, coefficients)))
        return std::fabs(beta) <= tolerance * std::max(1.0, std::fabs(rhs));
    for (double& v : r)
        v /= norm;
    rows.basis.push_back(r);
    rows.basisRhs.push_back(beta / norm);
    KeepRow(rows, coefficients, rhs);
    return true;
}

// Builds the reduced rows; false when a row can hold for no value of the free variables.
bool Reduce(const LinearProblem& p, const std::vector<double>& x, Reduction& reduction)
{
    for (int j = 0; j < p.nvar; ++j)
        if (!p.Fixed(j))
            reduction.freeIndex.push_back(j);
    std::vector<double> coefficients(reduction.freeIndex.size()), dense;
    for (int i = 0; i < p.ncon; ++i) {
        const bool equality = i < p.neq;
        if (!equality && p.b[i] >= NoLimit)
            continue;
        p.DenseRow(i, dense);
        const double* row = dense.data();
        double rhs = p.b[i];
        for (int j = 0; j < p.nvar; ++j)
            if (p.Fixed(j))
                rhs -= row[j] * x[j];
        bool empty = true;
        for (size_t k = 0; k < coefficients.size(); ++k) {
            coefficients[k] = row[reduction.freeIndex[k]];
            empty = empty && coefficients[k] == 0.0;
        }
        const double slack = p.tolerance * std::max(1.0, std::fabs(p.b[i]));
        if (empty) {
            if (equality ? std::fabs(rhs) > slack : rhs < -slack)
                return false;
        } else if (equality) {
            if (!KeepEquality(reduction.equalities, coefficients, rhs, p.tolerance))
                return false;
        } else {
            KeepRow(reduction.inequalities, coefficients, rhs);
        }
    }
    return true;
}

void RowsConstraint(unsigned m, double* result, unsigned n, const double* x, double* grad, void* data)
{
    const ReducedRows& rows = *static_cast<const ReducedRows*>(data);
    for (unsigned i = 0; i < m; ++i) {
        double s = -rows.rhs[i];
        for (unsigned k = 0; k < n; ++k)
            s += rows.a[i * n + k] * x[k];
        result[i] = s;
    }
    if (grad)
        std::copy(rows.a.begin(), rows.a.end(), grad);
}

struct Search {
    const LinearProblem& problem;
    const Reduction& reduction;
    ObjectiveEvaluator evaluator;
    nlopt_opt opt = nullptr;
    std::vector<double> x; // full point of the last evaluation
    std::vector<double> gradient;
    std::vector<double> best; // lowest feasible point evaluated
    double bestValue = HUGE_VAL;

    Search(const LinearProblem& p, const Reduction& r, const std::vector<double>& start)
        : problem(p), reduction(r), evaluator(p), x(start)
    {
    }

    void Expand(const double* xfree)
    {
        for (size_t k = 0; k < reduction.freeIndex.size(); ++k) {
            const int j = reduction.freeIndex[k];
            x[j] = std::min(problem.upper[j], std::max(problem.lower[j], xfree[k]));
        }
    }
};

double SearchObjective(unsigned, const double* xfree, double* grad, void* data)
{
    Search& s = *static_cast<Search*>(data);
    s.Expand(xfree);
    const double f = s.evaluator.Value(s.x);
    if (f < s.bestValue && s.problem.Violation(s.x) <= s.problem.tolerance) {
        s.best = s.x;
        s.bestValue = f;
    }
    if (grad) {
        s.evaluator.Gradient(s.x, s.gradient);
        for (size_t k = 0; k < s.reduction.freeIndex.size(); ++k)
            grad[k] = s.gradient[s.reduction.freeIndex[k]];
    }
    if (s.evaluator.Failed() || s.evaluator.LimitReached())
        nlopt_force_stop(s.opt);
    return f;
}

// Moves the start onto the equality rows (least change: x += Q^T (beta - Q x)
// over the orthonormal rows Q), then back into the bounds. SLSQP stalls when
// it starts at bounds and slightly off a small right-hand side.
void ProjectStart(const LinearProblem& p, const Reduction& reduction, std::vector<double>& xfree)
{
    const ReducedRows& eq = reduction.equalities;
    for (size_t k = 0; k < eq.basis.size(); ++k) {
        const double c = eq.basisRhs[k] - Dot(eq.basis[k], xfree);
        for (size_t j = 0; j < xfree.size(); ++j)
            xfree[j] += c * eq.basis[k][j];
    }
    for (size_t k = 0; k < xfree.size(); ++k) {
        const int j = reduction.freeIndex[k];
        xfree[k] = std::min(p.upper[j], std::max(p.lower[j], xfree[k]));
    }
}

nlopt_opt CreateOptimizer(const LinearProblem& p, Reduction& reduction, Search& search)
{
    const unsigned n = static_cast<unsigned>(reduction.freeIndex.size());
    nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, n);
    std::vector<double> lower(n), upper(n);
    for (unsigned k = 0; k < n; ++k) {
        const int j = reduction.freeIndex[k];
        lower[k] = p.lower[j] <= -NoLimit ? -HUGE_VAL : p.lower[j];
        upper[k] = p.upper[j] >= NoLimit ? HUGE_VAL : p.upper[j];
    }
    nlopt_set_lower_bounds(opt, lower.data());
    nlopt_set_upper_bounds(opt, upper.data());
    nlopt_set_min_objective(opt, SearchObjective, &search);
    ReducedRows& eq = reduction.equalities;
    ReducedRows& in = reduction.inequalities;
    if (eq.Count() > 0)
        nlopt_add_equality_mconstraint(opt, eq.Count(), RowsConstraint, &eq, eq.nloptTolerance.data());
    if (in.Count() > 0)
        nlopt_add_inequality_mconstraint(opt, in.Count(), RowsConstraint, &in, in.nloptTolerance.data());
    // Tight stopping: prices are differences of optimal objective values.
    nlopt_set_ftol_rel(opt, 1e-15);
    nlopt_set_xtol_rel(opt, 1e-13);
    nlopt_set_maxeval(opt, 10000);
    return opt;
}

} // namespace

SolveStatus SolveLinearProblem(const LinearProblem& problem, std::vector<double>& x)
{
    Reduction reduction;
    if (!Reduce(problem, x, reduction))
        return SolveStatus::Infeasible;
    if (reduction.freeIndex.empty())
        return problem.Violation(x) <= problem.tolerance ? SolveStatus::Solved : SolveStatus::Infeasible;

    Search search(problem, reduction, x);
    search.opt = CreateOptimizer(problem, reduction, search);
    std::vector<double> xfree(reduction.freeIndex.size());
    for (size_t k = 0; k < xfree.size(); ++k)
        xfree[k] = x[reduction.freeIndex[k]];
    ProjectStart(problem, reduction, xfree);
    double minimum = 0.0;
    const nlopt_result result = nlopt_optimize(search.opt, xfree.data(), &minimum);
    nlopt_destroy(search.opt);

    if (search.evaluator.Failed())
        return SolveStatus::EvaluationFailed;
    search.Expand(xfree.data());
    if (problem.Violation(search.x) <= problem.tolerance) {
        x = search.x;
    } else if (!search.best.empty()) {
        x = search.best;
    } else {
        return SolveStatus::Infeasible;
    }
    if (search.evaluator.LimitReached() || result == NLOPT_MAXEVAL_REACHED)
        return SolveStatus::EvaluationLimit;
    if (result > 0 || result == NLOPT_ROUNDOFF_LIMITED)
        return SolveStatus::Solved;
    return SolveStatus::NoConvergence;
}
