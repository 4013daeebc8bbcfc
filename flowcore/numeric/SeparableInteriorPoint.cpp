// A primal-dual interior-point method (Mehrotra's predictor-corrector) for a
// LinearProblem whose objective is separable, with its exact gradient and
// second derivatives, over the sparse LU of the reduced Newton system.
//
// Over the free variables x (fixed ones are moved into the right-hand sides)
// with equality rows E x = e, inequality rows A x + s = b, s >= 0, and bounds
// l <= x <= u, the Lagrangian is f + y^T (E x - e) + z^T (A x - b) - zl^T (x -
// l) + zu^T (x - u). Eliminating s, z, zl and zu from the Newton step leaves
//   | H + A^T (Z/S) A + Zl/Wl + Zu/Wu   E^T | | dx |   | r1 |
//   | E                                 0   | | dy | = | r2 |
// (W the distances to the bounds), which is as sparse as the network: H is
// diagonal, and each branch row couples two angles. The method stops when the
// rows hold, the Lagrangian's gradient vanishes and the complementarity gap
// is small, all relative; it reports no convergence otherwise, and the caller
// then takes the general solver.
#include "LinearProblem.h"
#include "ObjectiveEvaluator.h"

#include "QuasiDefiniteLU.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdio>
#include <cstdlib>

namespace {

const int IterationLimit = 200;
const double Regularisation = 1e-9;
const double FractionToBoundary = 0.995;

// Rows over the free variables: the equalities first, then the inequalities.
struct ReducedRows {
    std::vector<int> start{0}, column;
    std::vector<double> value, rhs;
    std::vector<int> problemRow;
    int equalities = 0;

    int Count() const { return static_cast<int>(rhs.size()); }
    double Times(int r, const std::vector<double>& x) const
    {
        double sum = 0.0;
        for (int k = start[r]; k < start[r + 1]; ++k)
            sum += value[k] * x[column[k]];
        return sum;
    }
    // out += factor[r - first] * row r, for the factor.size() rows from first.
    void AddTransposed(int first, const std::vector<double>& factor, std::vector<double>& out) const
    {
        for (int r = first; r < first + static_cast<int>(factor.size()); ++r)
            for (int k = start[r]; k < start[r + 1]; ++k)
                out[column[k]] += factor[r - first] * value[k];
    }
};

struct Reduction {
    std::vector<int> freeIndex, position; // free variable -> problem column, problem column -> free variable or -1
    ReducedRows rows;
};

// False when a row without free coefficients cannot hold.
bool Reduce(const LinearProblem& p, const std::vector<double>& x, Reduction& r)
{
    r.position.assign(p.nvar, -1);
    for (int j = 0; j < p.nvar; ++j)
        if (!p.Fixed(j)) {
            r.position[j] = static_cast<int>(r.freeIndex.size());
            r.freeIndex.push_back(j);
        }
    for (int pass = 0; pass < 2; ++pass)
        for (int i = pass == 0 ? 0 : p.neq; i < (pass == 0 ? p.neq : p.ncon); ++i) {
            if (pass == 1 && p.b[i] >= NoLimit)
                continue;
            double rhs = p.b[i];
            const size_t first = r.rows.column.size();
            for (int k = p.rowStart[i]; k < p.rowStart[i + 1]; ++k) {
                const int j = p.columns[k];
                if (r.position[j] < 0) {
                    rhs -= p.values[k] * x[j];
                } else {
                    r.rows.column.push_back(r.position[j]);
                    r.rows.value.push_back(p.values[k]);
                }
            }
            if (r.rows.column.size() == first) {
                const double slack = p.tolerance * std::max(1.0, std::fabs(p.b[i]));
                if (pass == 0 ? std::fabs(rhs) > slack : rhs < -slack)
                    return false;
                continue;
            }
            r.rows.start.push_back(static_cast<int>(r.rows.column.size()));
            r.rows.rhs.push_back(rhs);
            r.rows.problemRow.push_back(i);
            r.rows.equalities += pass == 0;
        }
    return true;
}

double MaxAbs(const std::vector<double>& v)
{
    double m = 0.0;
    for (double d : v)
        m = std::max(m, std::fabs(d));
    return m;
}

// The iterate: free variables, inequality slacks and all multipliers.
struct Iterate {
    std::vector<double> x, s, z, zl, zu, y;
};

class InteriorPoint {
public:
    InteriorPoint(const LinearProblem& p, const Reduction& r)
        : p_(p), r_(r), rows_(r.rows), nf_(static_cast<int>(r.freeIndex.size())),
          neq_(rows_.equalities), nin_(rows_.Count() - rows_.equalities), evaluator_(p)
    {
        lower_.resize(nf_);
        upper_.resize(nf_);
        for (int k = 0; k < nf_; ++k) {
            lower_[k] = p.lower[r.freeIndex[k]];
            upper_[k] = p.upper[r.freeIndex[k]];
        }
    }

    SolveStatus Solve(std::vector<double>& point, std::vector<double>& rowMultipliers);

private:
    // The solution and the rows' multipliers from the iterate.
    SolveStatus Finish(std::vector<double>& point, std::vector<double>& rowMultipliers) const;
    bool HasLower(int k) const { return lower_[k] > -NoLimit; }
    bool HasUpper(int k) const { return upper_[k] < NoLimit; }
    void Start(const std::vector<double>& point);
    bool Evaluate(); // gradient, curvature and residuals at the iterate
    // Solves the reduced system for the complementarity targets; false when singular.
    bool Direction(const std::vector<double>& cs, const std::vector<double>& cl, const std::vector<double>& cu,
                   Iterate& d) const;
    struct Entry {
        int row, column;
        double value;
    };
    void Entries(std::vector<Entry>& entries) const;
    bool Factor();
    void SolveNewton(std::vector<double>& rhs) const;
    double StepTo(const std::vector<double>& v, const std::vector<double>& dv) const;
    double PrimalStep(const Iterate& d) const;
    double DualStep(const Iterate& d) const;
    double Gap(const Iterate& it) const;
    std::vector<double> Full(const std::vector<double>& xfree) const;

    const LinearProblem& p_;
    const Reduction& r_;
    const ReducedRows& rows_;
    const int nf_, neq_, nin_;
    ObjectiveEvaluator evaluator_;
    std::vector<double> lower_, upper_;
    std::vector<double> fixedPoint_;
    Iterate it_;
    std::vector<double> g_, h_;       // gradient and curvature over the free variables
    std::vector<double> rd_, re_, rs_; // residuals of the Lagrangian's gradient, the equalities, the inequalities
    int complementarity_ = 0;          // number of complementary pairs
    std::vector<Entry> entries_;       // of the last factorisation
    std::vector<int> slot_;            // where each entry adds in
    int slots_ = 0;
    std::unique_ptr<QuasiDefiniteLU> lu_;
};

std::vector<double> InteriorPoint::Full(const std::vector<double>& xfree) const
{
    std::vector<double> x = fixedPoint_;
    for (int k = 0; k < nf_; ++k)
        x[r_.freeIndex[k]] = xfree[k];
    return x;
}

void InteriorPoint::Start(const std::vector<double>& point)
{
    fixedPoint_ = point;
    it_.y.assign(neq_, 0.0);
    it_.s.assign(nin_, 1.0);
    it_.z.assign(nin_, 0.0);
    it_.zl.assign(nf_, 0.0);
    it_.zu.assign(nf_, 0.0);
    it_.x.resize(nf_);
    for (int k = 0; k < nf_; ++k) {
        double x = point[r_.freeIndex[k]];
        const double range = HasLower(k) && HasUpper(k) ? upper_[k] - lower_[k] : HUGE_VAL;
        if (HasLower(k))
            x = std::max(x, lower_[k] + std::min(1e-2 * std::max(1.0, std::fabs(lower_[k])), 0.25 * range));
        if (HasUpper(k))
            x = std::min(x, upper_[k] - std::min(1e-2 * std::max(1.0, std::fabs(upper_[k])), 0.25 * range));
        it_.x[k] = x;
    }
    Evaluate();
    const double mu = 0.1 * std::max(1.0, MaxAbs(g_));
    for (int r = 0; r < nin_; ++r) {
        const double b = rows_.rhs[neq_ + r];
        it_.s[r] = std::max(b - rows_.Times(neq_ + r, it_.x), 0.1 * std::max(1.0, std::fabs(b)));
        it_.z[r] = mu / it_.s[r];
    }
    complementarity_ = nin_;
    for (int k = 0; k < nf_; ++k) {
        if (HasLower(k)) {
            it_.zl[k] = mu / (it_.x[k] - lower_[k]);
            ++complementarity_;
        }
        if (HasUpper(k)) {
            it_.zu[k] = mu / (upper_[k] - it_.x[k]);
            ++complementarity_;
        }
    }
}

bool InteriorPoint::Evaluate()
{
    std::vector<double> x = Full(it_.x), gradient, curvature;
    evaluator_.Gradient(x, gradient);
    evaluator_.Curvature(x, curvature);
    g_.resize(nf_);
    h_.resize(nf_);
    for (int k = 0; k < nf_; ++k) {
        g_[k] = gradient[r_.freeIndex[k]];
        h_[k] = std::max(0.0, curvature[r_.freeIndex[k]]);
    }
    // Residuals at the iterate.
    rd_ = g_;
    rows_.AddTransposed(0, it_.y, rd_);
    rows_.AddTransposed(neq_, it_.z, rd_);
    for (int k = 0; k < nf_; ++k)
        rd_[k] += it_.zu[k] - it_.zl[k];
    re_.resize(neq_);
    for (int r = 0; r < neq_; ++r)
        re_[r] = rows_.Times(r, it_.x) - rows_.rhs[r];
    rs_.resize(nin_);
    for (int r = 0; r < nin_; ++r)
        rs_[r] = rows_.Times(neq_ + r, it_.x) + it_.s[r] - rows_.rhs[neq_ + r];
    return !evaluator_.Failed();
}

// The entries of the reduced Newton matrix, in an order that depends on the
// structure alone (positions may repeat and then add up).
void InteriorPoint::Entries(std::vector<Entry>& entries) const
{
    entries.clear();
    for (int k = 0; k < nf_; ++k) {
        double d = Regularisation + h_[k];
        if (HasLower(k))
            d += it_.zl[k] / (it_.x[k] - lower_[k]);
        if (HasUpper(k))
            d += it_.zu[k] / (upper_[k] - it_.x[k]);
        entries.push_back({k, k, d});
    }
    for (int r = 0; r < nin_; ++r) {
        const double weight = it_.z[r] / it_.s[r];
        const int row = neq_ + r;
        for (int a = rows_.start[row]; a < rows_.start[row + 1]; ++a)
            for (int b = rows_.start[row]; b < rows_.start[row + 1]; ++b)
                entries.push_back({rows_.column[a], rows_.column[b], weight * rows_.value[a] * rows_.value[b]});
    }
    for (int r = 0; r < neq_; ++r) {
        for (int a = rows_.start[r]; a < rows_.start[r + 1]; ++a) {
            entries.push_back({nf_ + r, rows_.column[a], rows_.value[a]});
            entries.push_back({rows_.column[a], nf_ + r, rows_.value[a]});
        }
        entries.push_back({nf_ + r, nf_ + r, -Regularisation});
    }
}

// Factors the matrix at the iterate; the first call fixes the pattern and
// where each entry adds in.
bool InteriorPoint::Factor()
{
    Entries(entries_);
    if (!lu_) {
        std::vector<int> order(entries_.size());
        for (size_t e = 0; e < order.size(); ++e)
            order[e] = static_cast<int>(e);
        std::sort(order.begin(), order.end(), [this](int u, int v) {
            const Entry& a = entries_[u];
            const Entry& b = entries_[v];
            return a.column != b.column ? a.column < b.column : a.row < b.row;
        });
        const int size = nf_ + neq_;
        std::vector<int> start(size + 1, 0), rows;
        slot_.assign(entries_.size(), 0);
        for (size_t k = 0; k < order.size(); ++k) {
            const Entry& e = entries_[order[k]];
            const bool repeat = k > 0 && entries_[order[k - 1]].row == e.row && entries_[order[k - 1]].column == e.column;
            if (!repeat) {
                rows.push_back(e.row);
                ++start[e.column + 1];
            }
            slot_[order[k]] = static_cast<int>(rows.size()) - 1;
        }
        for (int j = 0; j < size; ++j)
            start[j + 1] += start[j];
        slots_ = static_cast<int>(rows.size());
        lu_ = std::make_unique<QuasiDefiniteLU>(size, start, rows);
    }
    std::vector<double> values(slots_, 0.0);
    for (size_t e = 0; e < entries_.size(); ++e)
        values[slot_[e]] += entries_[e].value;
    return lu_->Factor(values);
}

// Solves with the factors and one step of iterative refinement against the entries.
void InteriorPoint::SolveNewton(std::vector<double>& rhs) const
{
    std::vector<double> x = rhs;
    lu_->Solve(x);
    std::vector<double> residual = rhs;
    for (const Entry& e : entries_)
        residual[e.row] -= e.value * x[e.column];
    lu_->Solve(residual);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += residual[i];
    rhs.swap(x);
}

// With cs = s z - target, cl = wl zl - target, cu = wu zu - target:
//   r1 = -rd - A^T S^-1 (Z rs - cs) - Wl^-1 cl + Wu^-1 cu,  r2 = -re,
// then ds = -rs - A dx, dz = S^-1 (-cs - Z ds), dzl = Wl^-1 (-cl - Zl dx),
// dzu = Wu^-1 (-cu + Zu dx).
bool InteriorPoint::Direction(const std::vector<double>& cs, const std::vector<double>& cl,
                              const std::vector<double>& cu, Iterate& d) const
{
    std::vector<double> rhs(nf_ + neq_, 0.0), factor(nin_);
    for (int k = 0; k < nf_; ++k) {
        rhs[k] = -rd_[k];
        if (HasLower(k))
            rhs[k] -= cl[k] / (it_.x[k] - lower_[k]);
        if (HasUpper(k))
            rhs[k] += cu[k] / (upper_[k] - it_.x[k]);
    }
    for (int r = 0; r < nin_; ++r)
        factor[r] = -(it_.z[r] * rs_[r] - cs[r]) / it_.s[r];
    rows_.AddTransposed(neq_, factor, rhs);
    for (int r = 0; r < neq_; ++r)
        rhs[nf_ + r] = -re_[r];
    SolveNewton(rhs);
    for (double v : rhs)
        if (!std::isfinite(v))
            return false;
    d.x.assign(rhs.begin(), rhs.begin() + nf_);
    d.y.assign(rhs.begin() + nf_, rhs.end());
    d.s.resize(nin_);
    d.z.resize(nin_);
    for (int r = 0; r < nin_; ++r) {
        d.s[r] = -rs_[r] - rows_.Times(neq_ + r, d.x);
        d.z[r] = (-cs[r] - it_.z[r] * d.s[r]) / it_.s[r];
    }
    d.zl.assign(nf_, 0.0);
    d.zu.assign(nf_, 0.0);
    for (int k = 0; k < nf_; ++k) {
        if (HasLower(k))
            d.zl[k] = (-cl[k] - it_.zl[k] * d.x[k]) / (it_.x[k] - lower_[k]);
        if (HasUpper(k))
            d.zu[k] = (-cu[k] + it_.zu[k] * d.x[k]) / (upper_[k] - it_.x[k]);
    }
    return true;
}

// Largest step in (0, 1] keeping v + step dv >= 0.
double InteriorPoint::StepTo(const std::vector<double>& v, const std::vector<double>& dv) const
{
    double step = 1.0;
    for (size_t i = 0; i < v.size(); ++i)
        if (dv[i] < 0.0)
            step = std::min(step, -v[i] / dv[i]);
    return step;
}

double InteriorPoint::PrimalStep(const Iterate& d) const
{
    double step = StepTo(it_.s, d.s);
    for (int k = 0; k < nf_; ++k) {
        if (HasLower(k) && d.x[k] < 0.0)
            step = std::min(step, -(it_.x[k] - lower_[k]) / d.x[k]);
        if (HasUpper(k) && d.x[k] > 0.0)
            step = std::min(step, (upper_[k] - it_.x[k]) / d.x[k]);
    }
    return step;
}

double InteriorPoint::DualStep(const Iterate& d) const
{
    return std::min({StepTo(it_.z, d.z), StepTo(it_.zl, d.zl), StepTo(it_.zu, d.zu)});
}

// Sum of the complementary products.
double InteriorPoint::Gap(const Iterate& it) const
{
    double gap = 0.0;
    for (int r = 0; r < nin_; ++r)
        gap += it.s[r] * it.z[r];
    for (int k = 0; k < nf_; ++k) {
        if (HasLower(k))
            gap += (it.x[k] - lower_[k]) * it.zl[k];
        if (HasUpper(k))
            gap += (upper_[k] - it.x[k]) * it.zu[k];
    }
    return gap;
}

SolveStatus InteriorPoint::Finish(std::vector<double>& point, std::vector<double>& rowMultipliers) const
{
    point = Full(it_.x);
    rowMultipliers.assign(p_.ncon, 0.0);
    for (int r = 0; r < rows_.Count(); ++r)
        rowMultipliers[rows_.problemRow[r]] = -(r < neq_ ? it_.y[r] : it_.z[r - neq_]);
    return p_.Violation(point) <= p_.tolerance ? SolveStatus::Solved : SolveStatus::NoConvergence;
}

SolveStatus InteriorPoint::Solve(std::vector<double>& point, std::vector<double>& rowMultipliers)
{
    Start(point);
    for (int iteration = 0; iteration < IterationLimit; ++iteration) {
        if (!Evaluate())
            return SolveStatus::EvaluationFailed;
        double primal = 0.0;
        for (int r = 0; r < rows_.Count(); ++r) {
            const double residual = r < neq_ ? re_[r] : rs_[r - neq_];
            primal = std::max(primal, std::fabs(residual) / std::max(1.0, std::fabs(rows_.rhs[r])));
        }
        const double scale = std::max(1.0, MaxAbs(g_));
        const double gap = Gap(it_);
        const double value = evaluator_.Value(Full(it_.x));
        // Converged: the rows hold, the Lagrangian is stationary and the gap
        // (the objective's distance from the optimum) is negligible; or, when
        // the Newton step can no longer be formed, nearly so.
        const double size = std::max(1.0, std::fabs(value));
        const bool converged = primal <= 1e-11 && MaxAbs(rd_) <= 1e-7 * scale && gap <= 1e-11 * size;
        const bool nearly = primal <= 1e-9 && MaxAbs(rd_) <= 1e-5 * scale && gap <= 1e-9 * size;
        if (converged)
            return Finish(point, rowMultipliers);
        if (!Factor())
            return nearly ? Finish(point, rowMultipliers) : SolveStatus::NoConvergence;
        const double mu = complementarity_ > 0 ? gap / complementarity_ : 0.0;

        // Predictor: the affine step to complementarity.
        std::vector<double> cs(nin_), cl(nf_, 0.0), cu(nf_, 0.0);
        for (int r = 0; r < nin_; ++r)
            cs[r] = it_.s[r] * it_.z[r];
        for (int k = 0; k < nf_; ++k) {
            if (HasLower(k))
                cl[k] = (it_.x[k] - lower_[k]) * it_.zl[k];
            if (HasUpper(k))
                cu[k] = (upper_[k] - it_.x[k]) * it_.zu[k];
        }
        Iterate affine;
        if (!Direction(cs, cl, cu, affine))
            return nearly ? Finish(point, rowMultipliers) : SolveStatus::NoConvergence;
        const double ap = PrimalStep(affine), ad = DualStep(affine);
        Iterate trial = it_;
        for (int r = 0; r < nin_; ++r) {
            trial.s[r] += ap * affine.s[r];
            trial.z[r] += ad * affine.z[r];
        }
        for (int k = 0; k < nf_; ++k) {
            trial.x[k] += ap * affine.x[k];
            trial.zl[k] += ad * affine.zl[k];
            trial.zu[k] += ad * affine.zu[k];
        }
        const double sigma = mu > 0.0 ? std::pow(std::min(1.0, Gap(trial) / (mu * complementarity_)), 3) : 0.0;

        // Corrector: centring and the second-order term of the affine step.
        for (int r = 0; r < nin_; ++r)
            cs[r] += affine.s[r] * affine.z[r] - sigma * mu;
        for (int k = 0; k < nf_; ++k) {
            if (HasLower(k))
                cl[k] += affine.x[k] * affine.zl[k] - sigma * mu;
            if (HasUpper(k))
                cu[k] += -affine.x[k] * affine.zu[k] - sigma * mu;
        }
        Iterate d;
        if (!Direction(cs, cl, cu, d))
            return nearly ? Finish(point, rowMultipliers) : SolveStatus::NoConvergence;
        const double stepP = std::min(1.0, FractionToBoundary * PrimalStep(d));
        const double stepD = std::min(1.0, FractionToBoundary * DualStep(d));
        for (int k = 0; k < nf_; ++k) {
            it_.x[k] += stepP * d.x[k];
            it_.zl[k] += stepD * d.zl[k];
            it_.zu[k] += stepD * d.zu[k];
        }
        for (int r = 0; r < nin_; ++r) {
            it_.s[r] += stepP * d.s[r];
            it_.z[r] += stepD * d.z[r];
        }
        for (int r = 0; r < neq_; ++r)
            it_.y[r] += stepD * d.y[r];
        if (MaxAbs(it_.x) > 1e15 || MaxAbs(it_.z) > 1e20 || !(stepP > 0.0) || !(stepD > 0.0))
            return SolveStatus::NoConvergence;
    }
    return SolveStatus::NoConvergence;
}

} // namespace

SolveStatus SolveSeparableProblem(const LinearProblem& problem, std::vector<double>& x,
                                  std::vector<double>& rowMultipliers)
{
    Reduction reduction;
    if (!Reduce(problem, x, reduction))
        return SolveStatus::Infeasible;
    if (reduction.freeIndex.empty())
        return problem.Violation(x) <= problem.tolerance ? SolveStatus::Solved : SolveStatus::Infeasible;
    InteriorPoint method(problem, reduction);
    return method.Solve(x, rowMultipliers);
}
