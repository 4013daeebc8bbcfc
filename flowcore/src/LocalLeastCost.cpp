#include "LocalLeastCost.h"

#include "Certificate.h"
#include "CurveSlope.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The descent gives up after so many moves per unit (and a hundred more).
const std::size_t MovesPerUnit = 50;
// Along a shift the cost is sampled at so many even steps up to the nearest
// bound, the step halved up to so many times where no sample is cheaper.
const int Samples = 16;
const int Halvings = 60;

// The point of a piecewise-linear curve that y (MW) lies on to rounding,
// else y.
double OnPoint(const CostCurve& curve, double y)
{
    if (!curve.Polynomial)
        for (const double point : curve.Points)
            if (std::fabs(y - point) <= 4.0 * DBL_EPSILON * std::max(1.0, std::fabs(point)))
                return point;
    return y;
}

// How far (MW) the slope of the curve holds from y toward side (-1 or +1):
// to the next point of a piecewise-linear curve, without end for a
// polynomial.
double SlopeHolds(const CostCurve& curve, double y, double side)
{
    double reach = HUGE_VAL;
    if (!curve.Polynomial)
        for (const double point : curve.Points)
            if ((point - y) * side > 0.0)
                reach = std::min(reach, (point - y) * side);
    return reach;
}

// A polynomial has one slope; a piecewise-linear curve that of its segment on
// that side (toward -inf or +inf) of y.
double SlopeBeside(const CostCurve& curve, double y, double side)
{
    return Slope(curve, curve.Polynomial ? y : std::nextafter(y, side));
}

// The units at their shares, per unit of output (the slopes times base, the
// curvatures times base squared): the marginal costs of giving and of taking
// output, the curvatures, the room each can give and take while its slope
// holds, and the tolerances (the marginal one per unit of output too).
struct Marginals {
    std::vector<double> give, take, curvature, down, up;
    std::vector<bool> canGive, canTake;
    bool finite = true;
    LeastCostTolerance tolerance;
};

Marginals MarginalsAt(const std::vector<DispatchUnit>& units, double base, const std::vector<double>& x)
{
    Marginals m;
    double largest = 0.0, costs = 0.0;
    for (std::size_t k = 0; k < units.size(); ++k) {
        const CostCurve& curve = *units[k].Curve;
        const double y = OnPoint(curve, base * x[k]), cost = curve.Cost(base * x[k]);
        m.give.push_back(base * SlopeBeside(curve, y, -HUGE_VAL));
        m.take.push_back(base * SlopeBeside(curve, y, HUGE_VAL));
        m.curvature.push_back(base * base * Curvature(curve, y));
        m.canGive.push_back(x[k] > units[k].Lower);
        m.canTake.push_back(x[k] < units[k].Upper);
        m.down.push_back(std::min(x[k] - units[k].Lower, SlopeHolds(curve, y, -1.0) / base));
        m.up.push_back(std::min(units[k].Upper - x[k], SlopeHolds(curve, y, 1.0) / base));
        m.finite = m.finite && std::isfinite(cost) && std::isfinite(m.give[k]) && std::isfinite(m.take[k]) &&
                   std::isfinite(m.curvature[k]);
        costs += std::fabs(cost);
        if (m.canGive[k] || m.canTake[k])
            largest = std::max({largest, std::fabs(m.give[k]), std::fabs(m.take[k])});
    }
    m.tolerance = LeastCostToleranceOf(largest / base, costs);
    m.tolerance.Marginal *= base;
    return m;
}

// The cost that a shift of that gain and curvature (per unit of the shift)
// saves up to its cheapest point within reach, where it lowers the cost as
// the header says; -1 where it does not.
double Saving(const LeastCostTolerance& tolerance, double gain, double curvature, double reach)
{
    if (!(reach > 0.0) || gain < -tolerance.Marginal)
        return -1.0;
    if (curvature > 0.0 && gain < curvature * reach) {
        const double saving = gain > 0.0 ? 0.5 * gain * gain / curvature : 0.0;
        return saving > tolerance.Cost ? saving : -1.0;
    }
    double saving = gain * reach - 0.5 * curvature * reach * reach;
    if (std::isnan(saving))
        saving = HUGE_VAL;
    return (gain > tolerance.Marginal && saving > 0.0) || saving > tolerance.Cost ? saving : -1.0;
}

// The shift that saves most among those tried.
struct BestShift {
    double saving = -1.0;
    std::vector<std::pair<int, double>> moves; // unit, change per unit of the shift

    void Consider(double candidate, std::vector<std::pair<int, double>>&& candidateMoves)
    {
        if (candidate > saving) {
            saving = candidate;
            moves = std::move(candidateMoves);
        }
    }
};

// The eligible units ordered by value, by before(value, value).
template <typename Before>
std::vector<int> Ordered(const std::vector<double>& value, const std::vector<bool>& eligible, Before before)
{
    std::vector<int> order;
    for (int k = 0; k < static_cast<int>(value.size()); ++k)
        if (eligible[k])
            order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(value[a], value[b]); });
    return order;
}

// Shifts from one unit to another: givers by dearest, takers by cheapest, so
// that the takers of a giver stop where the gain falls below the tolerance.
void ConsiderPairs(const Marginals& m, const std::vector<int>& givers, const std::vector<int>& takers,
                   BestShift& best)
{
    for (const int i : givers)
        for (const int j : takers) {
            const double gain = m.give[i] - m.take[j];
            if (gain < -m.tolerance.Marginal)
                break;
            if (i != j)
                best.Consider(Saving(m.tolerance, gain, m.curvature[i] + m.curvature[j], std::min(m.down[i], m.up[j])),
                              {{i, -1.0}, {j, 1.0}});
        }
}

// Shifts between a unit a of h < 0 and the leading units of h > 0 of the
// other side (sign +1: a takes from them, -1: a gives to them), these in
// proportion to 1/h. others are ordered as in ConsiderPairs.
void ConsiderSides(const Marginals& m, int a, double sign, const std::vector<int>& others, BestShift& best)
{
    const std::vector<double>& mine = sign > 0.0 ? m.take : m.give;
    const std::vector<double>& theirs = sign > 0.0 ? m.give : m.take;
    const double myRoom = sign > 0.0 ? m.up[a] : m.down[a];
    double inverse = 0.0, weighted = 0.0, room = HUGE_VAL;
    std::vector<int> side;
    for (const int k : others) {
        if (k == a || !(m.curvature[k] > 0.0))
            continue;
        side.push_back(k);
        inverse += 1.0 / m.curvature[k];
        weighted += theirs[k] / m.curvature[k];
        room = std::min(room, (sign > 0.0 ? m.down[k] : m.up[k]) * m.curvature[k]);
        const double gain = sign * (weighted / inverse - mine[a]);
        const double saving =
            Saving(m.tolerance, gain, m.curvature[a] + 1.0 / inverse, std::min(myRoom, room * inverse));
        if (saving <= best.saving)
            continue;
        std::vector<std::pair<int, double>> moves{{a, sign}};
        for (const int s : side)
            moves.push_back({s, -sign * (1.0 / m.curvature[s]) / inverse});
        best.Consider(saving, std::move(moves));
    }
}

} // namespace

LeastCostTolerance LeastCostToleranceOf(double largestMarginal, double costs)
{
    return {CertificateTolerance * std::max(1.0, largestMarginal), CertificateTolerance * std::max(1.0, costs)};
}

namespace {

// Shares along a shift: x + t d, a unit that t takes to its bound exactly there.
struct Line {
    const std::vector<DispatchUnit>& units;
    double base;
    const std::vector<double>& x;
    const std::vector<double>& d;

    double Share(std::size_t k, double t) const
    {
        if (d[k] == 0.0)
            return x[k];
        const double bound = d[k] > 0.0 ? units[k].Upper : units[k].Lower;
        if (t >= (bound - x[k]) / d[k])
            return bound;
        return std::clamp(x[k] + t * d[k], units[k].Lower, units[k].Upper);
    }
    // Up to the nearest bound.
    double Reach() const
    {
        double reach = HUGE_VAL;
        for (std::size_t k = 0; k < x.size(); ++k)
            if (d[k] != 0.0)
                reach = std::min(reach, ((d[k] > 0.0 ? units[k].Upper : units[k].Lower) - x[k]) / d[k]);
        return reach;
    }
    // The cost of the units that move, and its derivative in t.
    double Cost(double t) const
    {
        double cost = 0.0;
        for (std::size_t k = 0; k < x.size(); ++k)
            if (d[k] != 0.0)
                cost += units[k].Curve->Cost(base * Share(k, t));
        return cost;
    }
    double SlopeAt(double t) const
    {
        double slope = 0.0;
        for (std::size_t k = 0; k < x.size(); ++k)
            if (d[k] != 0.0)
                slope += base * d[k] * Slope(*units[k].Curve, base * Share(k, t));
        return slope;
    }
};

// The step along the line to the lowest cost sampled (refined to where its
// slope turns, between the neighbouring samples), or 0 where no step
// shorter than the reach lowers the cost. Where the cost falls at both ends
// the whole reach is taken unless it costs more beyond rounding: a unit a
// hair off its bound moves onto it, though the cost's change is lost in
// rounding.
double CheapestStep(const Line& line)
{
    const double start = line.Cost(0.0);
    double reach = line.Reach();
    if (!(reach > 0.0) || !std::isfinite(reach) || !std::isfinite(start))
        return 0.0;
    const double rounding = 8.0 * DBL_EPSILON * std::max(1.0, std::fabs(start));
    if (line.SlopeAt(0.0) < 0.0 && line.SlopeAt(reach) < 0.0 && line.Cost(reach) <= start + rounding)
        return reach;
    for (int halving = 0; halving < Halvings; ++halving, reach *= 0.5) {
        double best = 0.0, bestCost = start;
        int bestSample = 0;
        const auto sample = [reach](int s) { return s == Samples ? reach : reach * s / Samples; };
        for (int s = 1; s <= Samples; ++s) {
            const double cost = line.Cost(sample(s));
            if (cost < bestCost) {
                best = sample(s);
                bestCost = cost;
                bestSample = s;
            }
        }
        if (bestSample == 0)
            continue;
        double lo = sample(bestSample - 1), hi = bestSample < Samples ? sample(bestSample + 1) : reach;
        if (line.SlopeAt(lo) < 0.0 && line.SlopeAt(hi) > 0.0) {
            for (int k = 0; k < 200; ++k) {
                const double mid = 0.5 * (lo + hi);
                if (mid <= lo || mid >= hi)
                    break;
                (line.SlopeAt(mid) < 0.0 ? lo : hi) = mid;
            }
            for (double t : {lo, hi})
                if (line.Cost(t) < bestCost) {
                    best = t;
                    bestCost = line.Cost(t);
                }
        }
        return best;
    }
    return 0.0;
}

} // namespace

bool LocalLeastCost(const std::vector<DispatchUnit>& units, double base, const std::vector<double>& x,
                    std::vector<double>* shift)
{
    if (shift)
        shift->clear();
    const Marginals m = MarginalsAt(units, base, x);
    if (!m.finite)
        return false;
    const auto larger = [](double a, double b) { return a > b; };
    const auto smaller = [](double a, double b) { return a < b; };
    const std::vector<int> givers = Ordered(m.give, m.canGive, larger);
    const std::vector<int> takers = Ordered(m.take, m.canTake, smaller);
    BestShift best;
    ConsiderPairs(m, givers, takers, best);
    for (int a = 0; a < static_cast<int>(units.size()); ++a) {
        if (!(m.curvature[a] < 0.0))
            continue;
        if (m.canTake[a])
            ConsiderSides(m, a, 1.0, givers, best);
        if (m.canGive[a])
            ConsiderSides(m, a, -1.0, takers, best);
    }
    if (best.saving < 0.0)
        return true;
    if (shift) {
        shift->assign(units.size(), 0.0);
        for (const auto& [k, change] : best.moves)
            (*shift)[k] = change;
    }
    return false;
}

bool DescendToLocalLeastCost(const std::vector<DispatchUnit>& units, double base, std::vector<double>& x)
{
    std::vector<double> shift;
    for (std::size_t move = 0; move < MovesPerUnit * units.size() + 100; ++move) {
        if (LocalLeastCost(units, base, x, &shift))
            return true;
        if (shift.empty())
            return false;
        const Line line{units, base, x, shift};
        const double step = CheapestStep(line);
        if (!(step > 0.0))
            return false;
        std::vector<double> moved(x.size());
        for (std::size_t k = 0; k < x.size(); ++k)
            moved[k] = line.Share(k, step);
        x = moved;
    }
    return LocalLeastCost(units, base, x);
}
