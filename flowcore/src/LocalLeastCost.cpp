#include "LocalLeastCost.h"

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
// holds, and whether the curve bends down there (h < 0, or a slope that
// falls at a breakpoint): only such units need more shifts than the one from
// the dearest giver to the cheapest taker.
struct Marginals {
    std::vector<double> give, take, curvature, down, up;
    std::vector<bool> canGive, canTake, bent;
    bool finite = true;
    double base = 1.0;

    // The marginal tolerance (per unit of output) of a shift that moves
    // output at these summed absolute marginal costs (per unit of output,
    // per unit of the shift): the certificate's share of them.
    double Tolerance(double moved) const { return LeastCostToleranceOf(moved, 0.0).Marginal; }
};

Marginals MarginalsAt(const std::vector<DispatchUnit>& units, double base, const std::vector<double>& x)
{
    Marginals m;
    m.base = base;
    for (std::size_t k = 0; k < units.size(); ++k) {
        const CostCurve& curve = *units[k].Curve;
        const double y = AtPoint(curve, base * x[k]);
        m.give.push_back(base * SlopeBeside(curve, y, -HUGE_VAL));
        m.take.push_back(base * SlopeBeside(curve, y, HUGE_VAL));
        m.curvature.push_back(base * base * Curvature(curve, y));
        // A unit at the foot of a step takes no output: any costs the step.
        const bool stepUp = StepsUpAt(curve, y);
        m.canGive.push_back(x[k] > units[k].Lower);
        m.canTake.push_back(x[k] < units[k].Upper && !stepUp);
        m.down.push_back(std::min(x[k] - units[k].Lower, SlopeHolds(curve, y, -1.0) / base));
        m.up.push_back(stepUp ? 0.0 : std::min(units[k].Upper - x[k], SlopeHolds(curve, y, 1.0) / base));
        m.bent.push_back(m.curvature[k] < 0.0 ||
                         m.give[k] - m.take[k] > m.Tolerance(std::fabs(m.give[k]) + std::fabs(m.take[k])));
        m.finite = m.finite && std::isfinite(curve.Cost(base * x[k])) && std::isfinite(m.give[k]) &&
                   std::isfinite(m.take[k]) && std::isfinite(m.curvature[k]);
    }
    return m;
}

// The cost that a shift of that gain and curvature (per unit of the shift)
// saves up to its cheapest point t within reach, where it lowers the cost as
// the header says; -1 where it does not.
inline double Saving(double tolerance, double gain, double curvature, double reach)
{
    if (!(reach > 0.0) || gain < -tolerance)
        return -1.0;
    const double t = curvature > 0.0 && gain < curvature * reach ? std::max(gain, 0.0) / curvature : reach;
    if (!(t > 0.0))
        return -1.0;
    double saving = gain * t - 0.5 * curvature * t * t;
    if (std::isnan(saving))
        saving = HUGE_VAL;
    return saving > tolerance * t ? saving : -1.0;
}

// A shift of output: the units it moves, each by its change per unit of
// the shift, and what it saves (-1: nothing).
struct Shift {
    double saving = -1.0;
    std::vector<std::pair<int, double>> moves;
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

// The shift of output from unit i to unit j, kept in best where it saves
// more; false where its gain lies below the tolerance, so that no dearer
// taker (or cheaper giver) need be tried.
bool ConsiderPair(const Marginals& m, int i, int j, Shift& best)
{
    const double gain = m.give[i] - m.take[j];
    const double tolerance = m.Tolerance(std::fabs(m.give[i]) + std::fabs(m.take[j]));
    if (gain < -tolerance)
        return false;
    if (i == j)
        return true;
    const double saving = Saving(tolerance, gain, m.curvature[i] + m.curvature[j], std::min(m.down[i], m.up[j]));
    if (saving > best.saving) {
        best.saving = saving;
        best.moves.assign({{i, -1.0}, {j, 1.0}});
    }
    return true;
}

// The shifts that lower the cost among those tried, each the best of its
// kind: of the straight pairs, and for each unit that bends down its best
// pair and side shift.
using Shifts = std::vector<Shift>;

void Keep(Shift&& shift, Shifts& shifts)
{
    if (shift.saving >= 0.0)
        shifts.push_back(std::move(shift));
}

// Shifts from one unit to another, givers ordered dearest first and takers
// cheapest first. Between units that do not bend down the shift of most gain
// runs from the dearest giver to the cheapest taker (the next ones where
// these are one unit); a unit that bends down is tried against every other
// until the gain falls below the tolerance.
void ConsiderPairs(const Marginals& m, const std::vector<int>& givers, const std::vector<int>& takers,
                   Shifts& shifts)
{
    std::vector<int> straightGivers, straightTakers;
    for (const int i : givers)
        if (!m.bent[i] && straightGivers.size() < 2)
            straightGivers.push_back(i);
    for (const int j : takers)
        if (!m.bent[j] && straightTakers.size() < 2)
            straightTakers.push_back(j);
    Shift straight;
    for (const int i : straightGivers)
        for (const int j : straightTakers)
            ConsiderPair(m, i, j, straight);
    Keep(std::move(straight), shifts);
    for (const int a : givers)
        if (m.bent[a]) {
            Shift best;
            for (const int j : takers)
                if (!ConsiderPair(m, a, j, best))
                    break;
            Keep(std::move(best), shifts);
        }
    for (const int a : takers)
        if (m.bent[a]) {
            Shift best;
            for (const int i : givers)
                if (!ConsiderPair(m, i, a, best))
                    break;
            Keep(std::move(best), shifts);
        }
}

// The leading units of h > 0 of one side (sign +1: the givers, -1: the
// takers), ordered as in ConsiderPairs, and what each leading run moves as
// one unit: the sum of 1/h (inverse), and over it, the run's marginal cost
// (the sum of the marginal costs over h), the absolute one (of their
// absolute values over h) and its curvature (1 / inverse), and its reach
// (the least of their room times h, times inverse). Every unit of h < 0
// weighs the same runs.
struct Side {
    double sign;
    std::vector<int> units;
    std::vector<double> inverse, marginal, moved, curvature, reach;

    Side(const Marginals& m, double sign, const std::vector<int>& others) : sign(sign)
    {
        const std::vector<double>& theirs = sign > 0.0 ? m.give : m.take;
        double i = 0.0, w = 0.0, v = 0.0, r = HUGE_VAL;
        for (const int k : others) {
            if (!(m.curvature[k] > 0.0))
                continue;
            units.push_back(k);
            i += 1.0 / m.curvature[k];
            w += theirs[k] / m.curvature[k];
            v += std::fabs(theirs[k]) / m.curvature[k];
            r = std::min(r, (sign > 0.0 ? m.down[k] : m.up[k]) * m.curvature[k]);
            inverse.push_back(i);
            marginal.push_back(w / i);
            moved.push_back(v / i);
            curvature.push_back(1.0 / i);
            reach.push_back(r * i);
        }
    }
};

// Shifts between a unit a of h < 0 and the leading units of h > 0 of the
// other side (a takes from the givers, or gives to the takers), these in
// proportion to 1/h: the best of them.
void ConsiderSides(const Marginals& m, int a, const Side& side, Shifts& shifts)
{
    const double sign = side.sign;
    const double mine = sign > 0.0 ? m.take[a] : m.give[a];
    const double myRoom = sign > 0.0 ? m.up[a] : m.down[a];
    double bestSaving = -1.0;
    std::size_t bestCount = 0;
    for (std::size_t s = 0; s < side.units.size(); ++s) {
        const double gain = sign * (side.marginal[s] - mine);
        const double tolerance = m.Tolerance(std::fabs(mine) + side.moved[s]);
        const double saving =
            Saving(tolerance, gain, m.curvature[a] + side.curvature[s], std::min(myRoom, side.reach[s]));
        if (saving > bestSaving) {
            bestSaving = saving;
            bestCount = s + 1;
        }
    }
    if (bestCount == 0)
        return;
    Shift shift{bestSaving, {{a, sign}}};
    const double inverse = side.inverse[bestCount - 1];
    for (std::size_t s = 0; s < bestCount; ++s)
        shift.moves.push_back({side.units[s], -sign * (1.0 / m.curvature[side.units[s]]) / inverse});
    shifts.push_back(std::move(shift));
}

// Every shift of the header that lowers the cost at x, the best of each
// kind; false where a cost, slope or curvature is not a finite number.
bool LoweringShifts(const std::vector<DispatchUnit>& units, double base, const std::vector<double>& x,
                    Shifts& shifts)
{
    shifts.clear();
    const Marginals m = MarginalsAt(units, base, x);
    if (!m.finite)
        return false;
    const auto larger = [](double a, double b) { return a > b; };
    const auto smaller = [](double a, double b) { return a < b; };
    const std::vector<int> givers = Ordered(m.give, m.canGive, larger);
    const std::vector<int> takers = Ordered(m.take, m.canTake, smaller);
    ConsiderPairs(m, givers, takers, shifts);
    bool concave = false;
    for (const double h : m.curvature)
        concave = concave || h < 0.0;
    if (!concave)
        return true;
    const Side fromGivers(m, 1.0, givers), toTakers(m, -1.0, takers);
    for (int a = 0; a < static_cast<int>(units.size()); ++a) {
        if (!(m.curvature[a] < 0.0))
            continue;
        if (m.canTake[a])
            ConsiderSides(m, a, fromGivers, shifts);
        if (m.canGive[a])
            ConsiderSides(m, a, toTakers, shifts);
    }
    return true;
}

// Shares along a shift: x + t d over the units it moves, a unit that t
// takes to its bound exactly there.
struct Line {
    const std::vector<DispatchUnit>& units;
    double base;
    const std::vector<double>& x;
    const std::vector<std::pair<int, double>>& d; // unit, change

    double Share(const std::pair<int, double>& move, double t) const
    {
        const auto [k, change] = move;
        const double bound = change > 0.0 ? units[k].Upper : units[k].Lower;
        if (t >= (bound - x[k]) / change)
            return bound;
        return std::clamp(x[k] + t * change, units[k].Lower, units[k].Upper);
    }
    // Up to the nearest bound.
    double Reach() const
    {
        double reach = HUGE_VAL;
        for (const auto& [k, change] : d)
            reach = std::min(reach, ((change > 0.0 ? units[k].Upper : units[k].Lower) - x[k]) / change);
        return reach;
    }
    // Up to the nearest bound or breakpoint, as far as LocalLeastCost's
    // slopes hold.
    double SlopesHold() const
    {
        double reach = Reach();
        for (const auto& [k, change] : d) {
            const CostCurve& curve = *units[k].Curve;
            const double y = AtPoint(curve, base * x[k]);
            reach = std::min(reach, SlopeHolds(curve, y, change > 0.0 ? 1.0 : -1.0) / (base * std::fabs(change)));
        }
        return reach;
    }
    // The change of the cost of the units that move (CostChange: no
    // constant costs digits of it), and its derivative in t.
    double Cost(double t) const
    {
        double cost = 0.0;
        for (const auto& move : d)
            cost += CostChange(*units[move.first].Curve, base * x[move.first], base * Share(move, t));
        return cost;
    }
    // The rounding of Cost(t): that of the moving units' costs at the start
    // and at t, constants and offsets aside (CostRise).
    double Rounding(double t) const
    {
        double size = 0.0;
        for (const auto& move : d) {
            const CostCurve& curve = *units[move.first].Curve;
            for (const double y : {base * x[move.first], base * Share(move, t)})
                size += std::fabs(CostRise(curve, y));
        }
        return 8.0 * DBL_EPSILON * size;
    }
    // Each unit's slope on the side it moves to, as LocalLeastCost takes it.
    double SlopeAt(double t) const
    {
        double slope = 0.0;
        for (const auto& move : d) {
            const CostCurve& curve = *units[move.first].Curve;
            const double y = AtPoint(curve, base * Share(move, t));
            slope += base * move.second * SlopeBeside(curve, y, move.second > 0.0 ? HUGE_VAL : -HUGE_VAL);
        }
        return slope;
    }
};

// Where the slope of the cost along the line turns from falling to rising
// within [lo, hi] (SlopeAt(lo) < 0 < SlopeAt(hi)), to neighbouring doubles:
// the two ends of the last bracket.
std::pair<double, double> SlopeTurn(const Line& line, double lo, double hi)
{
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi)
            break;
        (line.SlopeAt(mid) < 0.0 ? lo : hi) = mid;
    }
    return {lo, hi};
}

// The step along the line to the lowest cost sampled (refined to where its
// slope turns, between the neighbouring samples), or 0 where no step
// shorter than the reach lowers the cost. Where the cost falls at both ends
// the whole reach is taken unless it costs more beyond rounding: a unit a
// hair off its bound moves onto it, though the cost's change is lost in
// rounding. Where no sample costs less, but the cost falls at the start,
// the step to where its slope turns, or to where the slopes stop holding,
// is taken unless it costs more beyond rounding: the marginal costs meet,
// or a unit reaches its breakpoint, though the saving is lost in rounding.
double CheapestStep(const Line& line)
{
    const double start = 0.0;
    double reach = line.Reach();
    if (!(reach > 0.0) || !std::isfinite(reach))
        return 0.0;
    const bool falling = line.SlopeAt(0.0) < 0.0;
    if (falling && line.SlopeAt(reach) < 0.0 && line.Cost(reach) <= line.Rounding(reach))
        return reach;
    if (falling) {
        // The first turn of the slope among even samples up to where the
        // slopes hold, else that end.
        const double held = line.SlopesHold();
        double turn = held;
        for (int s = 1; s <= Samples; ++s) {
            const double at = s == Samples ? held : held * s / Samples;
            if (line.SlopeAt(at) >= 0.0) {
                turn = SlopeTurn(line, held * (s - 1) / Samples, at).second;
                break;
            }
        }
        if (line.Cost(turn) <= line.Rounding(turn)) {
            // Unless a sample shows a saving beyond rounding.
            bool cheaper = false;
            for (int s = 1; s <= Samples && !cheaper; ++s)
                cheaper = line.Cost(reach * s / Samples) < -line.Rounding(reach * s / Samples);
            if (!cheaper)
                return turn;
        }
    }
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
        const double lo = sample(bestSample - 1), hi = bestSample < Samples ? sample(bestSample + 1) : reach;
        if (line.SlopeAt(lo) < 0.0 && line.SlopeAt(hi) > 0.0) {
            const auto [left, right] = SlopeTurn(line, lo, hi);
            for (double t : {left, right})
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
    Shifts shifts;
    if (!LoweringShifts(units, base, x, shifts))
        return false;
    if (shifts.empty())
        return true;
    if (shift) {
        const Shift& best = *std::max_element(shifts.begin(), shifts.end(),
                                              [](const Shift& a, const Shift& b) { return a.saving < b.saving; });
        shift->assign(units.size(), 0.0);
        for (const auto& [k, change] : best.moves)
            (*shift)[k] = change;
    }
    return false;
}

bool DescendToLocalLeastCost(const std::vector<DispatchUnit>& units, double base, std::vector<double>& x)
{
    Shifts shifts;
    std::vector<bool> moving(units.size());
    for (std::size_t move = 0; move < MovesPerUnit * units.size() + 100; ++move) {
        if (!LoweringShifts(units, base, x, shifts))
            return false;
        if (shifts.empty())
            return true;
        // The costs are separable: shifts among units apart from each other
        // save what each saves alone, so that all such are taken at once,
        // those that save most first.
        std::stable_sort(shifts.begin(), shifts.end(),
                         [](const Shift& a, const Shift& b) { return a.saving > b.saving; });
        std::fill(moving.begin(), moving.end(), false);
        bool moved = false;
        for (const Shift& shift : shifts) {
            bool apart = true;
            for (const auto& unit : shift.moves)
                apart = apart && !moving[unit.first];
            if (!apart)
                continue;
            for (const auto& unit : shift.moves)
                moving[unit.first] = true;
            const Line line{units, base, x, shift.moves};
            const double step = CheapestStep(line);
            if (!(step > 0.0))
                continue;
            std::vector<double> shares;
            for (const auto& unit : shift.moves)
                shares.push_back(line.Share(unit, step));
            for (std::size_t u = 0; u < shift.moves.size(); ++u)
                x[shift.moves[u].first] = shares[u];
            moved = true;
        }
        if (!moved)
            return false;
    }
    return LocalLeastCost(units, base, x);
}
