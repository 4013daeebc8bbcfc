#include "EqualIncrementalCost.h"

#include "CurveSlope.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double Sum(const std::vector<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0);
}

} // namespace

// Outputs (MW) of every unit at the price, and their sum.
double OutputsAtPrice(const std::vector<DispatchUnit>& units, const std::vector<Range>& ranges, double price,
                      std::vector<double>& y)
{
    y.resize(units.size());
    for (size_t k = 0; k < units.size(); ++k)
        y[k] = OutputAtPrice(*units[k].Curve, price, ranges[k].lo, ranges[k].hi);
    return Sum(y);
}

double EqualIncrementalCost(const std::vector<DispatchUnit>& units, const std::vector<Range>& ranges, double T,
                            std::vector<double>& y)
{
    // Below the cheapest first increment every unit sits at its lower bound,
    // above the dearest last one at its upper bound.
    double cheapest = HUGE_VAL, dearest = -HUGE_VAL;
    for (size_t k = 0; k < units.size(); ++k) {
        cheapest = std::min(cheapest, Slope(*units[k].Curve, ranges[k].lo));
        dearest = std::max(dearest, Slope(*units[k].Curve, ranges[k].hi));
    }
    double below = cheapest - std::max(1.0, std::fabs(cheapest));
    double above = dearest + std::max(1.0, std::fabs(dearest));
    // S(price) is non-decreasing; keep S(below) <= T <= S(above).
    std::vector<double> yBelow, yAbove;
    for (int k = 0; k < 400; ++k) {
        const double mid = 0.5 * (below + above);
        if (mid <= below || mid >= above)
            break;
        (OutputsAtPrice(units, ranges, mid, y) < T ? below : above) = mid;
    }
    const double sBelow = OutputsAtPrice(units, ranges, below, yBelow);
    const double sAbove = OutputsAtPrice(units, ranges, above, yAbove);
    const double theta = sAbove > sBelow ? std::clamp((T - sBelow) / (sAbove - sBelow), 0.0, 1.0) : 0.0;
    y.resize(units.size());
    for (size_t k = 0; k < units.size(); ++k)
        y[k] = yBelow[k] + theta * (yAbove[k] - yBelow[k]);
    // At the ends of the range the one-sided slope.
    return std::clamp(above, cheapest, dearest);
}

