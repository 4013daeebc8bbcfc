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
// diagonal, and each branch row couples two angles. A second derivative
// below 0 enters H as 0, or, where asked (NegativeCurvature), as given as far
// as the entry of the matrix keeps half of what the barrier and the proximal
// term give it, so that the matrix stays quasi-definite. Rows are scaled to a
// largest coefficient of 1 and the objective to a largest first gradient
// entry of 1; a small proximal term keeps variables without curvature (free
// and linear units, angles) in a definite system, and the Newton matrix is
// factored scaled to a unit diagonal (the barrier's weights span many
// decades near the end). Where the problem asks, the variables that hang on
// one other alone (an epigraph's above its term's segments) are eliminated
// from it first, in closed form (PendantColumns.h). Centrality correctors
// lengthen the steps where many bounds and ratings bind, and the
// complementarity is aimed no lower than the certificate needs. A step
// blocked at the boundary is dropped and the next direction more
// regularised. A problem without a feasible point is
// recognised at once when its equalities cannot balance within the bounds,
// or later by its multipliers, which then grow along a Farkas proof of it;
// it is reported infeasible, and no other solver is tried. The method stops
// only when the certificate of the unscaled problem holds (Certificate.h),
// after a polishing step; it reports no convergence otherwise, and the
// caller then takes the general solver.
#include "Certificate.h"
#include "InfeasibilityProof.h"
#include "LinearProblem.h"
#include "ObjectiveEvaluator.h"
#include "PendantColumns.h"
#include "QuasiDefiniteLU.h"
#include "ReducedRows.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const int IterationLimit = 100;
// The proximal term on the free variables (zero curvature makes the problem
// partly a linear programme) and the dual regularisation of the equalities,
// both in the scaled problem; the proximal term leaves the fixed point of the
// iteration as it is, and the refinement removes the dual one. The proximal
// term still shortens each step along directions of lesser curvature, so it
// is kept small: at 1e-8 the stationarity of congested grids crept.
// A factorisation that meets a zero pivot is retried with both BoostFactor
// times larger, up to MaxBoost times; steps longer than LongStep on both
// sides ease them back by the same factor.
const double Proximal = 1e-9;
const double Regularisation = 1e-10;
const double BoostFactor = 100.0;
const double MaxBoost = 1e6;
const double LongStep = 0.5;
const int RefinementSteps = 2;
const double FractionToBoundary = 0.995;
const double BlockedStep = 1e-4;
const double PolishedTolerance = 1e-12;
// The smallest complementarity aimed at, as a share of the certificate's gap.
const double GapFloor = 1e-2;
const int PolishingSteps = 1;
// At most so many centrality correctors per iteration, each taken when it
// lengthens the primal and dual steps together by CentralityGain; their
// products aimed within a factor CentralityBand of the target after steps
// CentralityReach longer.
const int CentralityCorrectors = 3;
const double CentralityBand = 10.0;
const double CentralityReach = 0.2;
const double CentralityGain = 0.02;
// Mehrotra's centring: the share sigma of mu aimed at is the affine step's
// reduction of the complementarity to this power.
const int CentringPower = 3;
// Below this share of the certificate's tolerance the complementarity is met,
// and only the stationarity is left to reach.
const double ComplementarityMet = 0.1;
// The start keeps each variable inside its bounds by StartMargin of the
// bound's size (at least 1), or by the problem's flatStartMargin where that
// is larger and the variable has no curvature, but by no more than
// StartRangeShare of its range, and each slack at least StartSlack of its
// right-hand side's size (at least 1); every product there is StartCentring
// times the largest scaled gradient entry (at least 1), away from the boundary.
const double StartMargin = 1e-2;
const double StartRangeShare = 0.25;
const double StartSlack = 0.1;
const double StartCentring = 0.1;
// Iterates beyond these sizes have diverged: no certificate lies ahead.
const double DivergedPoint = 1e15;
const double DivergedMultiplier = 1e20;

double MaxAbs(const std::vector<double>& v)
{
    double m = 0.0;
    for (double d : v)
        m = std::max(m, std::fabs(d));
    return m;
}

double Worst(const Certificate& c)
{
    return std::max({c.primal, c.dual, c.gap});
}

// The iterate: free variables, inequality slacks and all multipliers, of the
// scaled problem (objective times objectiveScale_, rows times their scale).
// The distances to the bounds, wl = x - l and wu = u - x, are iterates of
// their own: recomputed from x they would round to 0 near a bound.
struct Iterate {
    std::vector<double> x, wl, wu, s, z, zl, zu, y;

    // Moves along d: the primal part (x, distances, slacks) by stepP, the
    // multipliers by stepD.
    void Advance(const Iterate& d, double stepP, double stepD)
    {
        for (size_t k = 0; k < x.size(); ++k) {
            x[k] += stepP * d.x[k];
            wl[k] += stepP * d.x[k];
            wu[k] -= stepP * d.x[k];
            zl[k] += stepD * d.zl[k];
            zu[k] += stepD * d.zu[k];
        }
        for (size_t r = 0; r < s.size(); ++r) {
            s[r] += stepP * d.s[r];
            z[r] += stepD * d.z[r];
        }
        for (size_t r = 0; r < y.size(); ++r)
            y[r] += stepD * d.y[r];
    }
};

class InteriorPoint {
public:
    InteriorPoint(const LinearProblem& p, const Reduction& r, NegativeCurvature negative)
        : p_(p), r_(r), rows_(r.rows), nf_(static_cast<int>(r.freeIndex.size())),
          neq_(rows_.equalities), nin_(rows_.Count() - rows_.equalities), negative_(negative), evaluator_(p),
          pendants_(rows_, nf_, p.eliminatePendants)
    {
        lower_.resize(nf_);
        upper_.resize(nf_);
        for (int k = 0; k < nf_; ++k) {
            lower_[k] = p.lower[r.freeIndex[k]];
            upper_[k] = p.upper[r.freeIndex[k]];
        }
    }

    SolveStatus Solve(std::vector<double>& point, std::vector<double>& rowMultipliers, Certificate& certificate);
    // Whether an iterate met a second derivative below 0.
    bool MetNegativeCurvature() const { return negativeMet_; }

private:
    // The rows' multipliers of the unscaled problem from the iterate.
    std::vector<double> RowMultipliers() const;
    bool HasLower(int k) const { return lower_[k] > -NoLimit; }
    bool HasUpper(int k) const { return upper_[k] < NoLimit; }
    void PlaceInside(int k, double x, double share);
    void Start(const std::vector<double>& point);
    bool Evaluate(); // gradient, curvature and residuals at the iterate
    // Solves the reduced system for the complementarity targets into d,
    // every vector of it written; false when singular.
    bool Direction(const std::vector<double>& cs, const std::vector<double>& cl, const std::vector<double>& cu,
                   Iterate& d);
    struct Entry {
        int row, column;
        double value;
    };
    // Variable k's own diagonal: curvature, bound terms and the proximal term.
    double OwnDiagonal(int k) const;
    void Entries(std::vector<Entry>& entries) const;
    bool Factor();
    void SolveNewton(std::vector<double>& rhs);
    double StepTo(const std::vector<double>& v, const std::vector<double>& dv) const;
    double PrimalStep(const Iterate& d) const;
    double DualStep(const Iterate& d) const;
    // The steps taken along d: short of the boundary, at most 1.
    void Steps(const Iterate& d, double& stepP, double& stepD) const;
    double Gap(const Iterate& it) const;
    void Centre(double target, std::vector<double>& cs, std::vector<double>& cl, std::vector<double>& cu, Iterate& d,
                double& stepP, double& stepD);
    std::vector<double> Full(const std::vector<double>& xfree) const;

    const LinearProblem& p_;
    const Reduction& r_;
    const ReducedRows& rows_;
    const int nf_, neq_, nin_;
    const NegativeCurvature negative_;
    bool negativeMet_ = false;
    ObjectiveEvaluator evaluator_;
    PendantColumns pendants_; // eliminated from the factored matrix (PendantColumns.h)
    std::vector<double> lower_, upper_;
    std::vector<double> fixedPoint_;
    Iterate it_;
    double objectiveScale_ = 1.0;
    double boost_ = 1.0; // of the regularisation
    std::vector<double> gradient_;    // of the unscaled objective, every variable
    std::vector<double> g_, h_;       // scaled gradient and curvature over the free variables
    std::vector<double> rd_, re_, rs_; // residuals of the Lagrangian's gradient, the equalities, the inequalities
    int complementarity_ = 0;          // number of complementary pairs
    std::vector<double> own_;          // OwnDiagonal of every variable, where there are pendants
    std::vector<Entry> entries_;       // of the last factorisation
    std::vector<int> slot_;            // where each entry adds in
    std::vector<int> columnStart_, entryRow_; // the matrix's pattern in compressed columns
    std::vector<double> values_;              // and its values at the last factorisation
    std::unique_ptr<QuasiDefiniteLU> lu_;
    // Kept from one solve to the next, so that their vectors are reused: the
    // Newton system's right-hand side, the inequalities' factors in it, the
    // solution and its residual (SolveNewton), and Centre's trial direction.
    std::vector<double> rhs_, rowFactor_, solution_, residual_;
    Iterate corrected_;
};

std::vector<double> InteriorPoint::Full(const std::vector<double>& xfree) const
{
    // Rounding may have moved a variable beside its bound past it.
    std::vector<double> x = fixedPoint_;
    for (int k = 0; k < nf_; ++k)
        x[r_.freeIndex[k]] = std::clamp(xfree[k], lower_[k], upper_[k]);
    return x;
}

// x at least share of each bound's size (at least 1), but by no more than
// StartRangeShare of its range, inside its bounds, and its distances to them.
void InteriorPoint::PlaceInside(int k, double x, double share)
{
    const double range = HasLower(k) && HasUpper(k) ? upper_[k] - lower_[k] : HUGE_VAL;
    auto margin = [range, share](double bound) {
        return std::min(share * std::max(1.0, std::fabs(bound)), StartRangeShare * range);
    };
    if (HasLower(k))
        x = std::max(x, lower_[k] + margin(lower_[k]));
    if (HasUpper(k))
        x = std::min(x, upper_[k] - margin(upper_[k]));
    it_.x[k] = x;
    it_.wl[k] = HasLower(k) ? x - lower_[k] : 1.0;
    it_.wu[k] = HasUpper(k) ? upper_[k] - x : 1.0;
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
    it_.wl.resize(nf_);
    it_.wu.resize(nf_);
    for (int k = 0; k < nf_; ++k)
        PlaceInside(k, point[r_.freeIndex[k]], StartMargin);
    Evaluate();
    objectiveScale_ = 1.0 / std::max(1.0, MaxAbs(g_));
    // Variables without curvature that holds them (linear terms, and the
    // variables of terms priced through rows) near a bound take the first
    // steps short there.
    if (p_.flatStartMargin > StartMargin)
        for (int k = 0; k < nf_; ++k)
            if (h_[k] <= 0.0)
                PlaceInside(k, it_.x[k], p_.flatStartMargin);
    Evaluate();
    const double mu = StartCentring * std::max(1.0, MaxAbs(g_));
    for (int r = 0; r < nin_; ++r) {
        const double b = rows_.rhs[neq_ + r];
        it_.s[r] = std::max(b - rows_.Times(neq_ + r, it_.x), StartSlack * std::max(1.0, std::fabs(b)));
        it_.z[r] = mu / it_.s[r];
    }
    complementarity_ = nin_;
    for (int k = 0; k < nf_; ++k) {
        if (HasLower(k)) {
            it_.zl[k] = mu / it_.wl[k];
            ++complementarity_;
        }
        if (HasUpper(k)) {
            it_.zu[k] = mu / it_.wu[k];
            ++complementarity_;
        }
    }
}

bool InteriorPoint::Evaluate()
{
    std::vector<double> x = Full(it_.x), curvature;
    evaluator_.Gradient(x, gradient_);
    evaluator_.Curvature(x, curvature);
    g_.resize(nf_);
    h_.resize(nf_);
    for (int k = 0; k < nf_; ++k) {
        g_[k] = objectiveScale_ * gradient_[r_.freeIndex[k]];
        const double c = curvature[r_.freeIndex[k]];
        negativeMet_ = negativeMet_ || c < 0.0;
        h_[k] = objectiveScale_ * (negative_ == NegativeCurvature::AsGiven ? c : std::max(0.0, c));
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

double InteriorPoint::OwnDiagonal(int k) const
{
    double d = boost_ * Proximal + h_[k];
    if (HasLower(k))
        d += it_.zl[k] / it_.wl[k];
    if (HasUpper(k))
        d += it_.zu[k] / it_.wu[k];
    // A curvature below 0 takes no more than half of what the rest gives.
    if (h_[k] < 0.0)
        d = std::max(d, 0.5 * (d - h_[k]));
    return d;
}

// The entries of the factored Newton matrix, in an order that depends on the
// structure alone (positions may repeat and then add up): pendant columns
// are left out and their partners' diagonals take their Schur complements
// (PendantColumns.h); the other unknowns are placed as Factored says.
void InteriorPoint::Entries(std::vector<Entry>& entries) const
{
    const PendantColumns& at = pendants_;
    std::size_t count = at.FactoredSize();
    for (int r = 0; r < rows_.Count(); ++r) {
        const std::size_t size = rows_.start[r + 1] - rows_.start[r];
        count += r < neq_ ? 2 * size : at.OwnsRow(r - neq_) ? 0 : size * size;
    }
    entries.resize(count);
    Entry* entry = entries.data();
    for (int k = 0; k < nf_; ++k) {
        if (at.Empty())
            *entry++ = {k, k, OwnDiagonal(k)};
        else if (!at.IsPendant(k))
            *entry++ = {at.Factored(k), at.Factored(k), OwnDiagonal(k) + at.Complement(k)};
    }
    for (int r = 0; r < nin_; ++r) {
        if (at.OwnsRow(r))
            continue;
        const double weight = it_.z[r] / it_.s[r];
        const int row = neq_ + r;
        for (int a = rows_.start[row]; a < rows_.start[row + 1]; ++a)
            for (int b = rows_.start[row]; b < rows_.start[row + 1]; ++b)
                *entry++ = {at.Factored(rows_.column[a]), at.Factored(rows_.column[b]),
                            weight * rows_.value[a] * rows_.value[b]};
    }
    for (int r = 0; r < neq_; ++r) {
        const int y = at.Factored(nf_ + r);
        for (int a = rows_.start[r]; a < rows_.start[r + 1]; ++a) {
            *entry++ = {y, at.Factored(rows_.column[a]), rows_.value[a]};
            *entry++ = {at.Factored(rows_.column[a]), y, rows_.value[a]};
        }
        *entry++ = {y, y, -boost_ * Regularisation};
    }
}

// Factors the matrix at the iterate; the first call fixes the pattern and
// where each entry adds in.
bool InteriorPoint::Factor()
{
    if (!pendants_.Empty()) {
        own_.resize(nf_);
        for (int k = 0; k < nf_; ++k)
            own_[k] = OwnDiagonal(k);
        pendants_.Weigh(it_.z, it_.s, own_);
    }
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
        const int size = pendants_.FactoredSize();
        columnStart_.assign(size + 1, 0);
        entryRow_.clear();
        slot_.assign(entries_.size(), 0);
        for (size_t k = 0; k < order.size(); ++k) {
            const Entry& e = entries_[order[k]];
            const bool repeat = k > 0 && entries_[order[k - 1]].row == e.row && entries_[order[k - 1]].column == e.column;
            if (!repeat) {
                entryRow_.push_back(e.row);
                ++columnStart_[e.column + 1];
            }
            slot_[order[k]] = static_cast<int>(entryRow_.size()) - 1;
        }
        for (int j = 0; j < size; ++j)
            columnStart_[j + 1] += columnStart_[j];
        lu_ = std::make_unique<QuasiDefiniteLU>(size, pendants_.FactoredVariables(), columnStart_, entryRow_);
    }
    values_.assign(entryRow_.size(), 0.0);
    for (size_t e = 0; e < entries_.size(); ++e)
        values_[slot_[e]] += entries_[e].value;
    return lu_->Factor(values_);
}

// Solves the factored system with the factors and refines against its
// matrix without the dual regularisation, so that the step meets the
// equalities' Newton rows.
void InteriorPoint::SolveNewton(std::vector<double>& rhs)
{
    const int variables = pendants_.FactoredVariables();
    std::vector<double>& x = solution_;
    std::vector<double>& residual = residual_;
    x = rhs;
    lu_->Solve(x);
    for (int step = 0; step < RefinementSteps; ++step) {
        residual = rhs;
        for (int j = 0; j < pendants_.FactoredSize(); ++j)
            for (int e = columnStart_[j]; e < columnStart_[j + 1]; ++e)
                residual[entryRow_[e]] -= values_[e] * x[j];
        for (int r = 0; r < neq_; ++r)
            residual[variables + r] -= boost_ * Regularisation * x[variables + r];
        lu_->Solve(residual);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] += residual[i];
    }
    rhs.swap(x);
}

// With cs = s z - target, cl = wl zl - target, cu = wu zu - target:
//   r1 = -rd - A^T S^-1 (Z rs - cs) - Wl^-1 cl + Wu^-1 cu,  r2 = -re,
// then ds = -rs - A dx, dz = S^-1 (-cs - Z ds), dzl = Wl^-1 (-cl - Zl dx),
// dzu = Wu^-1 (-cu + Zu dx).
bool InteriorPoint::Direction(const std::vector<double>& cs, const std::vector<double>& cl,
                              const std::vector<double>& cu, Iterate& d)
{
    std::vector<double>& rhs = rhs_;
    std::vector<double>& factor = rowFactor_;
    rhs.resize(nf_ + neq_);
    factor.resize(nin_);
    for (int k = 0; k < nf_; ++k) {
        rhs[k] = -rd_[k];
        if (HasLower(k))
            rhs[k] -= cl[k] / it_.wl[k];
        if (HasUpper(k))
            rhs[k] += cu[k] / it_.wu[k];
    }
    for (int r = 0; r < nin_; ++r)
        factor[r] = -(it_.z[r] * rs_[r] - cs[r]) / it_.s[r];
    rows_.AddTransposed(neq_, factor, rhs);
    for (int r = 0; r < neq_; ++r)
        rhs[nf_ + r] = -re_[r];
    if (pendants_.Empty()) {
        SolveNewton(rhs);
    } else {
        std::vector<double> eliminated = rhs, factored;
        pendants_.Eliminate(eliminated);
        pendants_.ToFactored(eliminated, factored);
        SolveNewton(factored);
        pendants_.FromFactored(factored, rhs);
        pendants_.BackSubstitute(eliminated, rhs);
    }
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
    d.zl.resize(nf_);
    d.zu.resize(nf_);
    for (int k = 0; k < nf_; ++k) {
        d.zl[k] = HasLower(k) ? (-cl[k] - it_.zl[k] * d.x[k]) / it_.wl[k] : 0.0;
        d.zu[k] = HasUpper(k) ? (-cu[k] + it_.zu[k] * d.x[k]) / it_.wu[k] : 0.0;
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
            step = std::min(step, -it_.wl[k] / d.x[k]);
        if (HasUpper(k) && d.x[k] > 0.0)
            step = std::min(step, it_.wu[k] / d.x[k]);
    }
    return step;
}

double InteriorPoint::DualStep(const Iterate& d) const
{
    return std::min({StepTo(it_.z, d.z), StepTo(it_.zl, d.zl), StepTo(it_.zu, d.zu)});
}

void InteriorPoint::Steps(const Iterate& d, double& stepP, double& stepD) const
{
    stepP = std::min(1.0, FractionToBoundary * PrimalStep(d));
    stepD = std::min(1.0, FractionToBoundary * DualStep(d));
}

// Sum of the complementary products.
double InteriorPoint::Gap(const Iterate& it) const
{
    double gap = 0.0;
    for (int r = 0; r < nin_; ++r)
        gap += it.s[r] * it.z[r];
    for (int k = 0; k < nf_; ++k) {
        if (HasLower(k))
            gap += it.wl[k] * it.zl[k];
        if (HasUpper(k))
            gap += it.wu[k] * it.zu[k];
    }
    return gap;
}

// Centrality correctors: near many active bounds the predictor-corrector
// direction meets a few products far below the others and its steps stay
// short. The products after a somewhat longer step are pulled into a band
// around the target and the direction is solved again with those targets, as
// long as that lengthens the steps.
void InteriorPoint::Centre(double target, std::vector<double>& cs, std::vector<double>& cl, std::vector<double>& cu,
                           Iterate& d, double& stepP, double& stepD)
{
    // The correction of one product v: into [Band^-1, Band] times the
    // target, lowering a large one by no more than Band times the target.
    const double low = target / CentralityBand, high = target * CentralityBand;
    auto correction = [low, high](double v) { return v < low ? low - v : v > high ? std::max(high - v, -high) : 0.0; };
    for (int k = 0; k < CentralityCorrectors && stepP + stepD < 2.0 * FractionToBoundary; ++k) {
        const double aP = std::min(1.0, stepP + CentralityReach), aD = std::min(1.0, stepD + CentralityReach);
        std::vector<double> ts = cs, tl = cl, tu = cu;
        for (int r = 0; r < nin_; ++r)
            ts[r] -= correction((it_.s[r] + aP * d.s[r]) * (it_.z[r] + aD * d.z[r]));
        for (int j = 0; j < nf_; ++j) {
            if (HasLower(j))
                tl[j] -= correction((it_.wl[j] + aP * d.x[j]) * (it_.zl[j] + aD * d.zl[j]));
            if (HasUpper(j))
                tu[j] -= correction((it_.wu[j] - aP * d.x[j]) * (it_.zu[j] + aD * d.zu[j]));
        }
        Iterate& corrected = corrected_;
        if (!Direction(ts, tl, tu, corrected))
            return;
        double cP, cD;
        Steps(corrected, cP, cD);
        if (cP + cD < stepP + stepD + CentralityGain)
            return;
        cs.swap(ts);
        cl.swap(tl);
        cu.swap(tu);
        std::swap(d, corrected);
        stepP = cP;
        stepD = cD;
    }
}

std::vector<double> InteriorPoint::RowMultipliers() const
{
    // grad f = -(sum y_r scale_r a_r + ...) / objectiveScale_ over the problem's rows.
    std::vector<double> lambda(p_.ncon, 0.0);
    for (int r = 0; r < rows_.Count(); ++r) {
        const double multiplier = r < neq_ ? it_.y[r] : it_.z[r - neq_];
        lambda[rows_.problemRow[r]] = -multiplier * rows_.scale[r] / objectiveScale_;
    }
    return lambda;
}

SolveStatus InteriorPoint::Solve(std::vector<double>& point, std::vector<double>& rowMultipliers,
                                 Certificate& certificate)
{
    bool certified = false;
    // Where the method cannot go on, the best certified iterate is the answer.
    const auto stopped = [&certified] { return certified ? SolveStatus::Solved : SolveStatus::NoConvergence; };
    int polishing = 0;
    Start(point);
    Iterate affine, d; // each iteration's directions, their vectors reused
    for (int iteration = 0; iteration < IterationLimit; ++iteration) {
        if (!Evaluate())
            return SolveStatus::EvaluationFailed;
        const std::vector<double> x = Full(it_.x);
        const double value = evaluator_.Value(x);
        const std::vector<double> lambda = RowMultipliers();
        const Certificate current = Certify(p_, x, lambda, gradient_, value);
        // Once certified, one more step polishes the answer (prices are
        // differences of optimal values); the best certified iterate is kept.
        if (current.Holds() && (!certified || Worst(current) < Worst(certificate))) {
            certified = true;
            certificate = current;
            point = x;
            rowMultipliers = lambda;
        }
        if (certified && (Worst(certificate) <= PolishedTolerance || ++polishing > PolishingSteps))
            return SolveStatus::Solved;
        // On a problem without a feasible point the multipliers grow along
        // a direction that proves it.
        if (current.primal > CertificateTolerance && RowsCannotHold(rows_, lower_, upper_, it_.y, it_.z))
            return SolveStatus::Infeasible;
        bool factored = Factor();
        while (!factored && boost_ < MaxBoost) {
            boost_ *= BoostFactor;
            factored = Factor();
        }
        if (!factored)
            return stopped();
        const double gap = Gap(it_);
        const double mu = complementarity_ > 0 ? gap / complementarity_ : 0.0;

        // Predictor: the affine step to complementarity.
        std::vector<double> cs(nin_), cl(nf_, 0.0), cu(nf_, 0.0);
        for (int r = 0; r < nin_; ++r)
            cs[r] = it_.s[r] * it_.z[r];
        for (int k = 0; k < nf_; ++k) {
            if (HasLower(k))
                cl[k] = it_.wl[k] * it_.zl[k];
            if (HasUpper(k))
                cu[k] = it_.wu[k] * it_.zu[k];
        }
        if (!Direction(cs, cl, cu, affine))
            return stopped();
        const double ap = PrimalStep(affine), ad = DualStep(affine);
        Iterate trial = it_;
        trial.Advance(affine, ap, ad);
        const double sigma =
            mu > 0.0 ? std::pow(std::min(1.0, Gap(trial) / (mu * complementarity_)), CentringPower) : 0.0;
        // Once the rows hold and the complementarity is below the tolerance,
        // only the stationarity is missing: centre (keep mu) rather than let
        // the barrier's weights outgrow what the factors resolve, where the
        // residual would stall.
        const double valueSize = std::max(1.0, std::fabs(value));
        const bool onlyStationarity = current.primal <= CertificateTolerance &&
                                      gap / objectiveScale_ <= ComplementarityMet * CertificateTolerance * valueSize;
        // Nor is the complementarity aimed far below what the certificate
        // asks: beyond that the weights only spoil the factors.
        const double lowest =
            GapFloor * CertificateTolerance * valueSize * objectiveScale_ / std::max(1, complementarity_);
        const double target = onlyStationarity ? mu : std::max(sigma * mu, lowest);

        // Corrector: centring and the second-order term of the affine step.
        for (int r = 0; r < nin_; ++r)
            cs[r] += affine.s[r] * affine.z[r] - target;
        for (int k = 0; k < nf_; ++k) {
            if (HasLower(k))
                cl[k] += affine.x[k] * affine.zl[k] - target;
            if (HasUpper(k))
                cu[k] += -affine.x[k] * affine.zu[k] - target;
        }
        if (!Direction(cs, cl, cu, d))
            return stopped();
        double stepP, stepD;
        Steps(d, stepP, stepD);
        Centre(target, cs, cl, cu, d, stepP, stepD);
        // A step blocked at the boundary comes from a direction the factors
        // did not resolve: it is dropped and the next one more regularised.
        if (std::min(stepP, stepD) < BlockedStep && boost_ < MaxBoost) {
            boost_ *= BoostFactor;
            continue;
        }
        if (std::min(stepP, stepD) > LongStep)
            boost_ = std::max(1.0, boost_ / BoostFactor);
        it_.Advance(d, stepP, stepD);
        if (MaxAbs(it_.x) > DivergedPoint || MaxAbs(it_.z) > DivergedMultiplier || !(stepP > 0.0) || !(stepD > 0.0))
            return stopped();
    }
    return stopped();
}

} // namespace

SolveStatus SolveSeparableProblem(const LinearProblem& problem, std::vector<double>& x,
                                  std::vector<double>& rowMultipliers, Certificate& certificate,
                                  NegativeCurvature negative, bool* negativeMet)
{
    Reduction reduction;
    if (EqualitiesCannotBalance(problem) || !Reduce(problem, x, reduction))
        return SolveStatus::Infeasible;
    if (reduction.freeIndex.empty()) {
        certificate = Certificate{problem.Violation(x), 0.0, 0.0};
        rowMultipliers.assign(problem.ncon, 0.0);
        return certificate.Holds() ? SolveStatus::Solved : SolveStatus::Infeasible;
    }
    InteriorPoint method(problem, reduction, negative);
    const SolveStatus status = method.Solve(x, rowMultipliers, certificate);
    if (negativeMet)
        *negativeMet = method.MetNegativeCurvature();
    return status;
}
