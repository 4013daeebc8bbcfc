#include "OnePriceStart.h"

#include "CurveSlope.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// A polynomial that is not convex is sampled at so many even steps.
const int Samples = 64;

// One unit's range (MW) and what its response needs that no price changes.
struct Responder {
    const CostCurve* curve = nullptr;
    double lo = 0.0, hi = 0.0;
    bool convex = false;
    // Not convex: the candidates of a piecewise-linear curve (its range's
    // ends and its points between), or a polynomial's samples, ascending,
    // and its slopes there.
    std::vector<double> at, slope;

    // c(y) - price y, less its value at lo.
    double Value(double y, double price) const { return CostChange(*curve, lo, y) - price * (y - lo); }

    // The up-crossing of the slope through price on [a, b], to neighbouring doubles.
    double Root(double a, double b, double price) const
    {
        for (int k = 0; k < 200; ++k) {
            const double mid = 0.5 * (a + b);
            if (mid <= a || mid >= b)
                break;
            (Slope(*curve, mid) < price ? a : b) = mid;
        }
        return b;
    }

    // The least output of least c(y) - price y on [lo, hi], among those of
    // a finite cost.
    double Response(double price) const
    {
        if (convex)
            return OutputAtPrice(*curve, price, lo, hi);
        double best = lo, least = 0.0;
        const auto weigh = [&](double y) {
            // An output whose cost is not a finite number is no response.
            const double value = Value(y, price);
            if (std::isfinite(value) && (value < least || (value == least && y < best))) {
                best = y;
                least = value;
            }
        };
        if (!curve->Polynomial) {
            for (const double y : at)
                weigh(y);
            return best;
        }
        for (std::size_t i = 0; i + 1 < at.size(); ++i)
            if (slope[i] < price && slope[i + 1] >= price)
                weigh(Root(at[i], at[i + 1], price));
        weigh(hi);
        return best;
    }
};

Responder MakeResponder(const CostCurve& curve, double lo, double hi)
{
    Responder r;
    r.curve = &curve;
    r.lo = lo;
    r.hi = hi;
    r.convex = ConvexOn(curve, lo, hi);
    if (r.convex)
        return r;
    r.at = {lo, hi};
    if (!curve.Polynomial) {
        for (const double point : curve.Points)
            if (point > lo && point < hi)
                r.at.push_back(point);
    } else {
        for (int s = 1; s < Samples; ++s)
            r.at.push_back(lo + (hi - lo) * s / Samples);
        // Up to degree 3 the slope turns once at most, where c''' x = -c'':
        // on either side it is monotone, so that no sample step holds two roots.
        const std::vector<double>& c = curve.Coefficients;
        if (c.size() == 4 && c[3] != 0.0) {
            const double turn = -c[2] / (3.0 * c[3]);
            if (turn > lo && turn < hi)
                r.at.push_back(turn);
        }
    }
    std::sort(r.at.begin(), r.at.end());
    r.at.erase(std::unique(r.at.begin(), r.at.end()), r.at.end());
    for (const double y : r.at)
        r.slope.push_back(Slope(curve, y));
    return r;
}

double Responses(const std::vector<Responder>& units, double price, std::vector<double>& y)
{
    double sum = 0.0;
    y.resize(units.size());
    for (std::size_t k = 0; k < units.size(); ++k) {
        y[k] = units[k].Response(price);
        sum += y[k];
    }
    return sum;
}

} // namespace

void StartAtOnePrice(const std::vector<DispatchUnit>& units, double base, double total, std::vector<double>& x)
{
    std::vector<Responder> responders;
    double cheapest = HUGE_VAL, dearest = -HUGE_VAL;
    for (const DispatchUnit& unit : units) {
        responders.push_back(MakeResponder(*unit.Curve, base * unit.Lower, base * unit.Upper));
        const Responder& r = responders.back();
        std::vector<double> slopes = r.slope;
        if (r.convex)
            slopes = {Slope(*unit.Curve, r.lo), Slope(*unit.Curve, r.hi)};
        else if (!unit.Curve->Polynomial)
            for (std::size_t i = 1; i < r.at.size(); ++i)
                slopes.push_back(CostChange(*unit.Curve, r.at[i - 1], r.at[i]) / (r.at[i] - r.at[i - 1]));
        for (const double s : slopes)
            if (std::isfinite(s)) {
                cheapest = std::min(cheapest, s);
                dearest = std::max(dearest, s);
            }
    }
    if (!(cheapest <= dearest))
        cheapest = dearest = 0.0;
    // Below the cheapest slope every unit takes its lower bound, above the
    // dearest its upper bound (to the samples' reach).
    const double span = std::max({std::fabs(cheapest), std::fabs(dearest), dearest - cheapest});
    double below = std::max(cheapest - span, -DBL_MAX), above = std::min(dearest + span, DBL_MAX);
    const double T = base * total;
    std::vector<double> y, yAbove;
    // To neighbouring doubles: a few dozen steps, more only for a span of
    // slopes as wide as the doubles.
    for (int k = 0; k < 2200; ++k) {
        const double mid = 0.5 * below + 0.5 * above;
        if (mid <= below || mid >= above)
            break;
        (Responses(responders, mid, y) < T ? below : above) = mid;
    }
    double rest = T - Responses(responders, below, y);
    Responses(responders, above, yAbove);
    for (std::size_t k = 0; k < units.size() && rest > 0.0; ++k) {
        const double rise = yAbove[k] - y[k];
        if (!(rise > 0.0))
            continue;
        if (rise <= rest) {
            y[k] = yAbove[k];
            rest -= rise;
        } else {
            y[k] += rest;
            rest = 0.0;
        }
    }
    x.resize(units.size());
    for (std::size_t k = 0; k < units.size(); ++k) {
        const Responder& r = responders[k];
        x[k] = y[k] <= r.lo ? units[k].Lower : y[k] >= r.hi ? units[k].Upper : y[k] / base;
    }
}
