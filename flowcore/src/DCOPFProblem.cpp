#include "DCOPFProblem.h"

#include <flowcore/Load.h>
#include <flowcore/NetError.h>

#include "BusDispatch.h"
#include "CurveSlope.h"
#include "DCModel.h"

#include <GenerationShares.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

const double AngleRange = 1.57;
const double NoLimit = 1e30;
// See OPFProblem::objectiveScale; below the default curve's 20 per unit
// (0.2 per MWh on 100 MVA), which keeps the scale 1.
const double ObjectiveScaleFloor = 16.0;

// Appends rows entry by entry.
struct RowWriter {
    OPFProblem& p;
    void Put(int column, double value)
    {
        p.columns.push_back(column);
        p.values.push_back(value);
    }
    void End(double rhs)
    {
        p.b.push_back(rhs);
        p.rowStart.push_back(static_cast<int>(p.columns.size()));
    }
};

// A curve the objective prices: sign c(base x[column]), on [lo, hi] of its argument.
struct CurveTerm {
    const CostCurve& curve;
    int column;
    double base, sign;
};

// A convex piecewise-linear term over a range of some width, which the
// objective prices by a variable of its own.
bool TakesEpigraph(const CurveTerm& term, double lo, double hi)
{
    if (term.curve.Polynomial || !(lo < hi))
        return false;
    return ConvexOn(term.sign > 0.0 ? term.curve : Negated(term.curve), lo, hi);
}

// The segments of sign c that meet [lo, hi], as slope and intercept: sign c
// = a + s y, without the curve's constant (CostConstant, CurveSlope.h).
std::vector<std::pair<double, double>> SegmentsOver(const CurveTerm& term, double lo, double hi)
{
    std::vector<std::pair<double, double>> segments;
    const std::vector<double>& points = term.curve.Points;
    const std::vector<double>& values = term.curve.Values;
    const double constant = CostConstant(term.curve);
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!(points[i] > lo && points[i - 1] < hi))
            continue;
        const double slope = term.sign * (values[i] - values[i - 1]) / (points[i] - points[i - 1]);
        segments.emplace_back(slope, term.sign * (values[i - 1] - constant) - points[i - 1] * slope);
    }
    return segments;
}

// Gives a term that takes it its variable (the next column from p.nvar on,
// within the least and the most of its value over [lo, hi], over sigma: a
// box, so that the rows' multipliers can prove a problem infeasible) and its
// rows (s base x - a) / sigma - z <= 0.
Epigraph AddEpigraph(OPFProblem& p, const CurveTerm& term, double lo, double hi, RowWriter& rows)
{
    Epigraph epigraph;
    if (!TakesEpigraph(term, lo, hi))
        return epigraph;
    epigraph.segments = SegmentsOver(term, lo, hi);
    epigraph.base = term.base;
    double steepest = 0.0;
    for (const auto& [slope, intercept] : epigraph.segments)
        steepest = std::max(steepest, std::fabs(slope) * term.base);
    epigraph.column = p.nvar++;
    epigraph.scale = steepest > 0.0 ? steepest : 1.0;
    // A convex term is greatest at an end, least at an end or a breakpoint.
    double least = std::min(epigraph.Value(lo), epigraph.Value(hi));
    const double most = std::max(epigraph.Value(lo), epigraph.Value(hi));
    for (double y : term.curve.Points)
        if (y > lo && y < hi)
            least = std::min(least, epigraph.Value(y));
    p.lower.push_back(least / epigraph.scale);
    p.upper.push_back(most / epigraph.scale);
    for (const auto& [slope, intercept] : epigraph.segments) {
        rows.Put(term.column, slope * term.base / epigraph.scale);
        rows.Put(epigraph.column, -1.0);
        rows.End(-intercept / epigraph.scale);
    }
    return epigraph;
}

// The largest marginal cost of a term at the ends of its range [lo, hi] of
// MW, per unit of the variable the objective prices it by.
double LargestMarginal(const CurveTerm& term, const Epigraph& epigraph, double lo, double hi)
{
    if (epigraph.column >= 0)
        return epigraph.scale;
    double largest = 0.0;
    for (const double y : {lo, hi}) {
        const double marginal = std::fabs(term.base * Slope(term.curve, y));
        if (std::isfinite(marginal))
            largest = std::max(largest, marginal);
    }
    return largest;
}

// See OPFProblem::objectiveScale: 2^(e_T - e_G) takes G = m 2^e_G (m in
// [0.5, 1)) into [T, 2 T) for T = ObjectiveScaleFloor, itself a power of two.
double ObjectiveScaleOf(double largestMarginal)
{
    if (!(largestMarginal > 0.0) || largestMarginal >= ObjectiveScaleFloor)
        return 1.0;
    int floorExponent = 0, exponent = 0;
    std::frexp(ObjectiveScaleFloor, &floorExponent);
    std::frexp(largestMarginal, &exponent);
    return std::ldexp(1.0, std::min(floorExponent - exponent, DBL_MAX_EXP - 1));
}

} // namespace

double Epigraph::Value(double y) const
{
    double value = -HUGE_VAL;
    for (const auto& [slope, intercept] : segments)
        value = std::max(value, intercept + slope * y);
    return value;
}

CostCurve Negated(const CostCurve& curve)
{
    CostCurve negated(curve);
    for (double& c : negated.Coefficients)
        c = -c;
    for (double& v : negated.Values)
        v = -v;
    return negated;
}

std::vector<double> OPFProblem::Dense() const
{
    std::vector<double> a(static_cast<size_t>(ncon) * nvar, 0.0);
    for (int r = 0; r < ncon; ++r)
        for (int e = rowStart[r]; e < rowStart[r + 1]; ++e)
            a[static_cast<size_t>(r) * nvar + columns[e]] += values[e];
    return a;
}

bool Formable(const std::vector<Bus>& buses, const std::vector<Branch>& branches, double PBase)
{
    if (buses.empty())
        return false;
    if (!(PBase > 0.0)) {
        NetError(__FILE__, __LINE__, "The power base is not a positive number.");
        return false;
    }
    // The shifts take no part in the susceptances.
    const DCNetwork network = MakeDCNetwork(buses, branches, std::vector<double>(branches.size(), 0.0));
    return ReportDCStatus(branches, network.BranchStatus());
}

OPFProblem BuildProblem(std::vector<Bus>& buses, const std::vector<Branch>& branches,
                        const std::vector<double>& shifts, double PBase, FreeSide side)
{
    OPFProblem p;
    p.n = static_cast<int>(buses.size());
    p.m = static_cast<int>(branches.size());
    const int n = p.n, m = p.m;
    if (side != FreeSide::Generation)
        p.demand = 0;
    if (side != FreeSide::Demand) {
        p.generation = side == FreeSide::Both ? n : 0;
        for (int i = 0; i < n; ++i)
            for (Generator* unit : InServiceGens(buses[i].GenPtrs)) {
                p.units.push_back(unit);
                p.unitBus.push_back(i);
            }
    }
    p.angle = (p.demand >= 0 ? n : 0) + static_cast<int>(p.units.size());
    p.nvar = p.angle + n;
    p.ncon = n + 2 * m;
    p.rowStart.push_back(0);
    RowWriter rows{p};

    // Balance rows: sum of the bus's units - D_i - (B' theta)_i = rhs_i + C_i.
    const DCNetwork network = MakeDCNetwork(buses, branches, shifts);
    size_t unit = 0;
    for (int i = 0; i < n; ++i) {
        Bus& bus = buses[i];
        double rhs = 0.0;
        if (side == FreeSide::Generation)
            rhs = bus.LoadPtrs.empty() ? 0.0 : bus.SumLoads().real();
        else if (side == FreeSide::Demand)
            rhs = bus.GenPtrs.empty() ? 0.0 : -bus.GenSum.real();
        for (; unit < p.units.size() && p.unitBus[unit] == i; ++unit)
            rows.Put(p.generation + static_cast<int>(unit), 1.0);
        if (p.demand >= 0)
            rows.Put(p.demand + i, -1.0);
        for (const auto& [j, value] : network.Row(i))
            rows.Put(p.angle + j, -value);
        rows.End(rhs + network.ConstantWithdrawal(i));
    }
    // Branch rows: the flows the balance carries, within their ratings.
    for (int direction = 0; direction < 2; ++direction)
        for (int k = 0; k < m; ++k) {
            const Branch& branch = branches[k];
            if (!network.Carries(k)) {
                rows.End(NoLimit);
                continue;
            }
            const double sign = direction == 0 ? 1.0 : -1.0;
            const double y = sign * network.Susceptance(k);
            rows.Put(p.angle + branch.FromIndex, -y);
            rows.Put(p.angle + branch.ToIndex, y);
            rows.End(branch.RATEA() == 0.0 ? NoLimit : branch.RATEA() / PBase + sign * network.ShiftFlow(k));
        }

    p.lower.assign(p.nvar, 0.0);
    p.upper.assign(p.nvar, 0.0);
    const double a0 = buses[0].V.imag();
    for (int j = 0; j < n; ++j) {
        p.lower[p.angle + j] = j == 0 ? a0 : a0 - AngleRange;
        p.upper[p.angle + j] = j == 0 ? a0 : a0 + AngleRange;
    }
    for (size_t k = 0; k < p.units.size(); ++k) {
        p.lower[p.generation + k] = SharingLowerLimit(p.units[k]->PMin, p.units[k]->PMax);
        p.upper[p.generation + k] = p.units[k]->PMax;
    }
    for (int i = 0; i < n; ++i) {
        const Bus& bus = buses[i];
        if (p.demand >= 0 && !bus.LoadPtrs.empty()) {
            const CostCurve& curve = bus.LoadPtrs.front()->Cost;
            p.lower[p.demand + i] = curve.Min / PBase;
            p.upper[p.demand + i] = curve.Max / PBase;
        }
    }

    double largestMarginal = 0.0;
    p.unitEpigraph.assign(p.units.size(), Epigraph());
    for (size_t k = 0; k < p.units.size(); ++k) {
        const double base = buses[p.unitBus[k]].MVABase;
        const CurveTerm term{p.units[k]->Cost, p.generation + static_cast<int>(k), base, 1.0};
        const double lo = base * p.lower[term.column], hi = base * p.upper[term.column];
        p.unitEpigraph[k] = AddEpigraph(p, term, lo, hi, rows);
        largestMarginal = std::max(largestMarginal, LargestMarginal(term, p.unitEpigraph[k], lo, hi));
    }
    p.demandEpigraph.assign(n, Epigraph());
    for (int i = 0; p.demand >= 0 && i < n; ++i) {
        if (buses[i].LoadPtrs.empty())
            continue;
        const CostCurve& curve = buses[i].LoadPtrs.front()->Cost;
        const CurveTerm term{curve, p.demand + i, PBase, -1.0};
        p.demandEpigraph[i] = AddEpigraph(p, term, curve.Min, curve.Max, rows);
        largestMarginal = std::max(largestMarginal, LargestMarginal(term, p.demandEpigraph[i], curve.Min, curve.Max));
    }
    p.objectiveScale = ObjectiveScaleOf(largestMarginal);
    p.ncon = static_cast<int>(p.b.size());
    return p;
}

void SettleEpigraphs(const OPFProblem& p, std::vector<double>& x)
{
    for (size_t k = 0; k < p.units.size(); ++k) {
        const Epigraph& e = p.unitEpigraph[k];
        if (e.column >= 0)
            x[e.column] = e.Value(e.base * x[p.generation + k]) / e.scale;
    }
    for (int i = 0; p.demand >= 0 && i < p.n; ++i) {
        const Epigraph& e = p.demandEpigraph[i];
        if (e.column >= 0)
            x[e.column] = e.Value(e.base * x[p.demand + i]) / e.scale;
    }
}
