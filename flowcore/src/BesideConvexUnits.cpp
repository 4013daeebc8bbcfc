#include "BesideConvexUnits.h"

#include "CurveSlope.h"
#include "EqualIncrementalCost.h"

#include <algorithm>
#include <cmath>

namespace {

// f is sampled at so many even steps over a unit's range.
const int Samples = 32;
// So many rounds over the units that are not convex at most.
const int Rounds = 4;

// The convex units: their share of a total S (MW), its cost less that at
// their lower bounds (constants aside) and its price R'(S).
struct ConvexUnits {
    std::vector<DispatchUnit> units;
    std::vector<Range> ranges;
    std::vector<std::size_t> index; // in the whole sharing
    double lo = 0.0, hi = 0.0;      // summed range (MW)
    mutable std::vector<double> y;

    double Cost(double S, double& price) const
    {
        price = EqualIncrementalCost(units, ranges, std::clamp(S, lo, hi), y);
        double cost = 0.0;
        for (std::size_t k = 0; k < units.size(); ++k)
            cost += CostChange(*units[k].Curve, ranges[k].lo, y[k]);
        return cost;
    }
};

// One unit that is not convex, its range (MW) and output.
struct SearchedUnit {
    std::size_t index;
    Range range;
    double p;
};

// The cost of unit a at p, the convex units taking rest - p.
struct Objective {
    const ConvexUnits& convex;
    const SearchedUnit& a;
    const CostCurve& curve;
    double rest;

    double Value(double p) const
    {
        double price = 0.0;
        return CostChange(curve, a.range.lo, p) + convex.Cost(rest - p, price);
    }
};

// The p in [lo, hi] where f' turns from falling to rising, and the cheaper
// of that and around. The convex units' price falls as p rises, so the
// bisection runs on it, to neighbouring doubles: at the price mid the convex
// units take S(mid), which leaves p = rest - S(mid), and f'(p) = c_a'(p) - mid.
double Refined(const Objective& f, double lo, double hi, double around)
{
    double below = 0.0, above = 0.0;
    f.convex.Cost(f.rest - hi, below);
    f.convex.Cost(f.rest - lo, above);
    const auto outputAt = [&](double price) {
        return std::clamp(f.rest - OutputsAtPrice(f.convex.units, f.convex.ranges, price, f.convex.y), lo, hi);
    };
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (below + above);
        if (mid <= below || mid >= above)
            break;
        (Slope(f.curve, outputAt(mid)) - mid > 0.0 ? below : above) = mid;
    }
    double best = around, bestValue = f.Value(around);
    for (const double p : {outputAt(below), outputAt(above)}) {
        const double value = f.Value(p);
        if (value < bestValue) {
            best = p;
            bestValue = value;
        }
    }
    return best;
}

// The output of unit a, within [lo, hi], of least f.
double Cheapest(const Objective& f, double lo, double hi)
{
    std::vector<double> p;
    for (int s = 0; s <= Samples; ++s)
        p.push_back(s == Samples ? hi : lo + (hi - lo) * s / Samples);
    if (!f.curve.Polynomial)
        for (const double point : f.curve.Points)
            if (point > lo && point < hi)
                p.push_back(point);
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    std::vector<double> value;
    for (const double q : p)
        value.push_back(f.Value(q));
    double best = f.a.p, bestValue = f.Value(f.a.p);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const bool belowLeft = i == 0 || value[i] <= value[i - 1];
        const bool belowRight = i + 1 == p.size() || value[i] <= value[i + 1];
        if (!belowLeft || !belowRight)
            continue;
        const double q = Refined(f, p[i == 0 ? 0 : i - 1], p[i + 1 == p.size() ? i : i + 1], p[i]);
        const double v = f.Value(q);
        if (v < bestValue) {
            best = q;
            bestValue = v;
        }
    }
    return best;
}

} // namespace

bool SearchBesideConvexUnits(const std::vector<DispatchUnit>& units, double base, double total,
                             std::vector<double>& x)
{
    ConvexUnits convex;
    std::vector<SearchedUnit> searched;
    for (std::size_t k = 0; k < units.size(); ++k) {
        const Range range{base * units[k].Lower, base * units[k].Upper};
        if (ConvexOn(*units[k].Curve, range.lo, range.hi)) {
            convex.units.push_back(units[k]);
            convex.ranges.push_back(range);
            convex.index.push_back(k);
            convex.lo += range.lo;
            convex.hi += range.hi;
        } else {
            searched.push_back({k, range, range.lo});
        }
    }
    if (searched.empty() || searched.size() > MaxSearchedUnits || convex.units.empty())
        return false;
    // Start from the lower bounds, raised in turn where the convex units
    // cannot take the rest.
    const double T = base * total;
    double held = 0.0;
    for (const SearchedUnit& a : searched)
        held += a.p;
    for (SearchedUnit& a : searched) {
        const double raise = std::clamp(T - held - convex.hi, 0.0, a.range.hi - a.range.lo);
        a.p += raise;
        held += raise;
    }
    for (int round = 0; round < Rounds; ++round) {
        bool moved = false;
        for (SearchedUnit& a : searched) {
            const double rest = T - (held - a.p);
            const double lo = std::clamp(rest - convex.hi, a.range.lo, a.range.hi);
            const double hi = std::clamp(rest - convex.lo, lo, a.range.hi);
            const Objective f{convex, a, *units[a.index].Curve, rest};
            const double p = Cheapest(f, lo, hi);
            if (p != a.p) {
                held += p - a.p;
                a.p = p;
                moved = true;
            }
        }
        if (!moved || searched.size() == 1)
            break;
    }
    double price = 0.0;
    convex.Cost(T - held, price);
    x.assign(units.size(), 0.0);
    for (std::size_t k = 0; k < convex.units.size(); ++k) {
        const Range& r = convex.ranges[k];
        const DispatchUnit& unit = units[convex.index[k]];
        const double y = convex.y[k];
        x[convex.index[k]] = y <= r.lo ? unit.Lower : y >= r.hi ? unit.Upper : y / base;
    }
    for (const SearchedUnit& a : searched) {
        const DispatchUnit& unit = units[a.index];
        x[a.index] = a.p <= a.range.lo ? unit.Lower : a.p >= a.range.hi ? unit.Upper : a.p / base;
    }
    return true;
}
