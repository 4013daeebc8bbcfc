#include "LocalLeastCost.h"

#include "CurveSlope.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Relative tolerance of the test on the marginal costs and on the curvatures.
const double Tolerance = 1e-9;
// The descent gives up after so many moves per unit (and a hundred more).
const std::size_t MovesPerUnit = 50;
// Along a shift the cost is sampled at so many even steps up to the nearest
// bound, the step halved up to so many times where no sample is cheaper.
const int Samples = 16;
const int Halvings = 60;

// A unit's marginal costs (MW) of giving and of taking output, and its
// curvature (per unit squared), at its share.
struct Marginals {
    std::vector<double> give, take, curvature;
    std::vector<bool> canGive, canTake;
    bool finite = true;
    double size = 1.0; // the largest marginal cost, at least 1
};

// A polynomial has one slope; a piecewise-linear curve that of its segment on
// that side (toward -inf or +inf) of y.
double SlopeBeside(const CostCurve& curve, double y, double side)
{
    return Slope(curve, curve.Polynomial ? y : std::nextafter(y, side));
}

Marginals MarginalsAt(const std::vector<DispatchUnit>& units, double base, const std::vector<double>& x)
{
    Marginals m;
    for (std::size_t k = 0; k < units.size(); ++k) {
        const CostCurve& curve = *units[k].Curve;
        const double y = base * x[k];
        m.give.push_back(SlopeBeside(curve, y, -HUGE_VAL));
        m.take.push_back(SlopeBeside(curve, y, HUGE_VAL));
        m.curvature.push_back(base * base * Curvature(curve, y));
        m.canGive.push_back(x[k] > units[k].Lower);
        m.canTake.push_back(x[k] < units[k].Upper);
        m.finite = m.finite && std::isfinite(curve.Cost(y)) && std::isfinite(m.give[k]) &&
                   std::isfinite(m.take[k]) && std::isfinite(m.curvature[k]);
        if (m.canGive[k] || m.canTake[k])
            m.size = std::max({m.size, std::fabs(m.give[k]), std::fabs(m.take[k])});
    }
    return m;
}

// The two eligible units that come first by before(value, value), -1 where
// there are fewer.
struct TwoFirst {
    int first = -1, second = -1;
    // The first of them other than k.
    int Besides(int k) const { return first != k ? first : second; }
};

template <typename Before>
TwoFirst TwoFirstOf(const std::vector<double>& value, const std::vector<bool>& eligible, Before before)
{
    TwoFirst two;
    for (int k = 0; k < static_cast<int>(value.size()); ++k) {
        if (!eligible[k])
            continue;
        if (two.first < 0 || before(value[k], value[two.first])) {
            two.second = two.first;
            two.first = k;
        } else if (two.second < 0 || before(value[k], value[two.second])) {
            two.second = k;
        }
    }
    return two;
}

const auto Larger = [](double a, double b) { return a > b; };
const auto Smaller = [](double a, double b) { return a < b; };

// The pair (giver, taker) of distinct units whose shift gains most to first
// order, give - take; giver -1 where there is none.
std::pair<int, int> DearestPair(const Marginals& m, const TwoFirst& givers, const TwoFirst& takers)
{
    std::pair<int, int> best{-1, -1};
    double gain = -HUGE_VAL;
    for (int i : {givers.first, givers.second})
        for (int j : {takers.first, takers.second})
            if (i >= 0 && j >= 0 && i != j && m.give[i] - m.take[j] > gain) {
                gain = m.give[i] - m.take[j];
                best = {i, j};
            }
    return best;
}

// The second-order test of one side: the unit a of h < 0 there (sign +1:
// it takes, -1: it gives) against the units of h >= 0 on the other side,
// other. False, with the shift, when the shift between them lowers the cost.
bool SideHolds(const Marginals& m, int a, double sign, const std::vector<bool>& other, std::vector<double>* shift)
{
    double inverse = 0.0;
    int flat = -1, count = 0;
    for (int k = 0; k < static_cast<int>(other.size()); ++k) {
        if (!other[k] || k == a || m.curvature[k] < 0.0)
            continue;
        ++count;
        if (m.curvature[k] == 0.0)
            flat = k;
        else
            inverse += 1.0 / m.curvature[k];
    }
    if (count == 0)
        return true;
    const double h = m.curvature[a], rest = flat >= 0 ? 0.0 : 1.0 / inverse;
    if (h + rest >= -Tolerance * (std::fabs(h) + rest))
        return true;
    if (shift) {
        shift->assign(m.curvature.size(), 0.0);
        (*shift)[a] = sign;
        for (int k = 0; k < static_cast<int>(other.size()); ++k)
            if (other[k] && k != a && m.curvature[k] >= 0.0 && (flat < 0 || k == flat))
                (*shift)[k] = flat >= 0 ? -sign : -sign * (1.0 / m.curvature[k]) / inverse;
    }
    return false;
}

// The shift from giver to taker, one per unit each.
void PairShift(std::size_t n, int giver, int taker, std::vector<double>* shift)
{
    if (!shift)
        return;
    shift->assign(n, 0.0);
    (*shift)[giver] = -1.0;
    (*shift)[taker] = 1.0;
}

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
    const double tolerance = Tolerance * m.size;
    const TwoFirst givers = TwoFirstOf(m.give, m.canGive, Larger);
    const TwoFirst takers = TwoFirstOf(m.take, m.canTake, Smaller);
    const auto [giver, taker] = DearestPair(m, givers, takers);
    if (giver < 0)
        return true;
    if (m.give[giver] - m.take[taker] > tolerance) {
        PairShift(units.size(), giver, taker, shift);
        return false;
    }
    // The units that shifts free to first order reach: takers beside a giver
    // as dear, givers beside a taker as cheap.
    const std::size_t n = units.size();
    std::vector<bool> taking(n), giving(n), concaveTaking(n), concaveGiving(n);
    for (std::size_t k = 0; k < n; ++k) {
        const int i = givers.Besides(static_cast<int>(k)), j = takers.Besides(static_cast<int>(k));
        taking[k] = m.canTake[k] && i >= 0 && m.give[i] >= m.take[k] - tolerance;
        giving[k] = m.canGive[k] && j >= 0 && m.take[j] <= m.give[k] + tolerance;
        concaveTaking[k] = taking[k] && m.curvature[k] < 0.0;
        concaveGiving[k] = giving[k] && m.curvature[k] < 0.0;
    }
    // Two distinct units of h < 0 on opposite sides.
    const TwoFirst a = TwoFirstOf(m.curvature, concaveTaking, Smaller);
    const TwoFirst b = TwoFirstOf(m.curvature, concaveGiving, Smaller);
    if (a.first >= 0 && b.first >= 0 && (a.first != b.first || a.second >= 0 || b.second >= 0)) {
        const int take = a.first, give = b.Besides(take);
        PairShift(n, give >= 0 ? give : b.first, give >= 0 ? take : a.second, shift);
        return false;
    }
    return (a.first < 0 || SideHolds(m, a.first, 1.0, giving, shift)) &&
           (b.first < 0 || SideHolds(m, b.first, -1.0, taking, shift));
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
