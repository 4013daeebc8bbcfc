// Solves a LinearProblem with the interior-point solver Ipopt, its rows held
// sparse: the constraint Jacobian is the constant matrix of the rows, the
// Hessian of the Lagrangian the objective's own (the rows are linear),
// diagonal when the objective is separable, else approximated by L-BFGS.
// Its tolerances are tight, it stops where its iterates stall (Stall.h),
// and its answer counts only when the certificate of Certificate.h holds.
//
// Rows without a limit (b >= 1e30) and rows without coefficients (checked
// here) are not handed over. Ipopt's Lagrangian is f + mu^T (A x), so the
// multipliers of grad f = sum lambda_i a_i are lambda = -mu.
#include "Certificate.h"
#include "LinearProblem.h"
#include "ObjectiveEvaluator.h"
#include "Stall.h"

#include <IpStdCInterface.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// Ipopt's tolerance on each residual. Tight: prices are differences of
// optimal objective values.
const double Tolerance = 1e-10;

struct SparseSearch {
    const LinearProblem& p;
    ObjectiveEvaluator evaluator;
    std::vector<int> kept; // the problem rows handed to Ipopt, in order
    int entries = 0;       // their coefficients
    std::vector<double> x, gradient, curvature;
    Stall stall;

    explicit SparseSearch(const LinearProblem& problem)
        : p(problem), evaluator(problem), x(problem.nvar), stall(Tolerance)
    {
    }
    SparseSearch& Point(const Number* point)
    {
        std::copy(point, point + p.nvar, x.begin());
        return *this;
    }
};

SparseSearch& SearchOf(UserDataPtr data)
{
    return *static_cast<SparseSearch*>(data);
}

Bool EvalF(Index, Number* x, Bool, Number* f, UserDataPtr data)
{
    SparseSearch& s = SearchOf(data).Point(x);
    *f = s.evaluator.Value(s.x);
    return !s.evaluator.Failed();
}

Bool EvalGradF(Index n, Number* x, Bool, Number* grad, UserDataPtr data)
{
    SparseSearch& s = SearchOf(data).Point(x);
    s.evaluator.Gradient(s.x, s.gradient);
    std::copy(s.gradient.begin(), s.gradient.begin() + n, grad);
    return !s.evaluator.Failed();
}

Bool EvalG(Index, Number* x, Bool, Index m, Number* g, UserDataPtr data)
{
    const SparseSearch& s = SearchOf(data);
    for (Index r = 0; r < m; ++r)
        g[r] = s.p.Row(s.kept[r], x);
    return TRUE;
}

Bool EvalJacG(Index, Number*, Bool, Index, Index, Index* iRow, Index* jCol, Number* values, UserDataPtr data)
{
    const SparseSearch& s = SearchOf(data);
    Index e = 0;
    for (size_t r = 0; r < s.kept.size(); ++r)
        for (int k = s.p.rowStart[s.kept[r]]; k < s.p.rowStart[s.kept[r] + 1]; ++k, ++e) {
            if (values) {
                values[e] = s.p.values[k];
            } else {
                iRow[e] = static_cast<Index>(r);
                jCol[e] = s.p.columns[k];
            }
        }
    return TRUE;
}

Bool EvalH(Index n, Number* x, Bool, Number objFactor, Index, Number*, Bool, Index, Index* iRow, Index* jCol,
           Number* values, UserDataPtr data)
{
    if (!values) {
        for (Index j = 0; j < n; ++j)
            iRow[j] = jCol[j] = j;
        return TRUE;
    }
    SparseSearch& s = SearchOf(data).Point(x);
    s.evaluator.Curvature(s.x, s.curvature);
    for (Index j = 0; j < n; ++j)
        values[j] = objFactor * s.curvature[j];
    return !s.evaluator.Failed();
}

// Stops Ipopt at the evaluation limit or where it stalls; the optimality
// measure is the largest of its residuals and its barrier parameter.
Bool Intermediate(Index, Index, Number, Number primal, Number dual, Number mu, Number, Number, Number, Number, Index,
                  UserDataPtr data)
{
    SparseSearch& s = SearchOf(data);
    return !s.evaluator.LimitReached() && !s.stall.Reached(std::max({primal, dual, mu}));
}

// Picks the rows to hand over; false when an empty row cannot hold.
bool KeepRows(const LinearProblem& p, SparseSearch& s, std::vector<double>& lower, std::vector<double>& upper)
{
    for (int i = 0; i < p.ncon; ++i) {
        const bool equality = i < p.neq;
        if (!equality && p.b[i] >= NoLimit)
            continue;
        if (p.rowStart[i] == p.rowStart[i + 1]) {
            const double slack = p.tolerance * std::max(1.0, std::fabs(p.b[i]));
            if (equality ? std::fabs(p.b[i]) > slack : p.b[i] < -slack)
                return false;
            continue;
        }
        s.kept.push_back(i);
        s.entries += p.rowStart[i + 1] - p.rowStart[i];
        lower.push_back(equality ? p.b[i] : -HUGE_VAL);
        upper.push_back(p.b[i]);
    }
    return true;
}

void SetOptions(IpoptProblem solver, const LinearProblem& p)
{
    auto text = [solver](const char* key, const char* value) {
        AddIpoptStrOption(solver, const_cast<char*>(key), const_cast<char*>(value));
    };
    // Every option is ours: no options file is read from the working folder.
    text("option_file_name", "");
    AddIpoptIntOption(solver, const_cast<char*>("print_level"), 0);
    text("sb", "yes");
    text("jac_c_constant", "yes");
    text("jac_d_constant", "yes");
    text("mu_strategy", "adaptive");
    // Quasi-minimum-degree ordering: the least fill on network-shaped systems.
    AddIpoptIntOption(solver, const_cast<char*>("mumps_pivot_order"), 6);
    // No second-order corrections: each is a further solve, and every call
    // of the sequential MUMPS recomputes its memory estimates at a cost
    // above the factors of these small systems.
    AddIpoptIntOption(solver, const_cast<char*>("max_soc"), 0);
    // MUMPS's own margin on its estimated workspace, not ten times the
    // estimate: the workspace is allocated at each factorisation, and its
    // size moves no pivot and no result (where it falls short, Ipopt raises
    // it and factorises again).
    AddIpoptIntOption(solver, const_cast<char*>("mumps_mem_percent"), 20);
    // Evaluate only inside the bounds: the studies' objectives are defined there.
    AddIpoptNumOption(solver, const_cast<char*>("bound_relax_factor"), 0.0);
    AddIpoptNumOption(solver, const_cast<char*>("tol"), Tolerance);
    AddIpoptNumOption(solver, const_cast<char*>("constr_viol_tol"), Tolerance);
    AddIpoptNumOption(solver, const_cast<char*>("compl_inf_tol"), Tolerance);
    AddIpoptIntOption(solver, const_cast<char*>("max_iter"),
                      static_cast<Int>(std::min<long>(p.maxEvaluations, 3000)));
    if (!p.curvature)
        text("hessian_approximation", "limited-memory");
}

// An answer whose certificate does not hold is none.
SolveStatus StatusOf(ApplicationReturnStatus status, bool certified, bool feasible)
{
    if (certified)
        return SolveStatus::Solved;
    switch (status) {
    case Infeasible_Problem_Detected:
    case Restoration_Failed:
        return feasible ? SolveStatus::NoConvergence : SolveStatus::Infeasible;
    case Invalid_Number_Detected:
        return SolveStatus::EvaluationFailed;
    default:
        return feasible ? SolveStatus::NoConvergence : SolveStatus::Infeasible;
    }
}

} // namespace

SolveStatus SolveSparseProblem(const LinearProblem& problem, std::vector<double>& x,
                               std::vector<double>& rowMultipliers, Certificate& certificate)
{
    SparseSearch search(problem);
    std::vector<double> rowLower, rowUpper;
    if (!KeepRows(problem, search, rowLower, rowUpper))
        return SolveStatus::Infeasible;
    std::vector<double> lower(problem.lower), upper(problem.upper);
    const Index rows = static_cast<Index>(search.kept.size());
    const Index hessianEntries = problem.curvature ? problem.nvar : 0;
    IpoptProblem solver =
        CreateIpoptProblem(problem.nvar, lower.data(), upper.data(), rows, rowLower.data(), rowUpper.data(),
                           search.entries, hessianEntries, 0, EvalF, EvalG, EvalGradF, EvalJacG, EvalH);
    if (!solver)
        return SolveStatus::NoConvergence;
    SetOptions(solver, problem);
    SetIntermediateCallback(solver, Intermediate);
    std::vector<double> multipliers(rows, 0.0);
    double value = 0.0;
    ApplicationReturnStatus status;
    {
        // The sequential MUMPS behind Ipopt keeps state of its own: one solve at a time.
        static std::mutex serial;
        const std::lock_guard<std::mutex> lock(serial);
        status = IpoptSolve(solver, x.data(), nullptr, &value, multipliers.data(), nullptr, nullptr, &search);
    }
    FreeIpoptProblem(solver);

    if (search.evaluator.Failed())
        return SolveStatus::EvaluationFailed;
    for (int j = 0; j < problem.nvar; ++j)
        x[j] = std::clamp(x[j], problem.lower[j], problem.upper[j]);
    rowMultipliers.assign(problem.ncon, 0.0);
    for (Index r = 0; r < rows; ++r)
        rowMultipliers[search.kept[r]] = -multipliers[r];
    std::vector<double> gradient;
    search.evaluator.Gradient(x, gradient);
    certificate = Certify(problem, x, rowMultipliers, gradient, search.evaluator.Value(x));
    if (search.evaluator.Failed())
        return SolveStatus::EvaluationFailed;
    return StatusOf(status, certificate.Holds(), problem.Violation(x) <= problem.tolerance);
}
