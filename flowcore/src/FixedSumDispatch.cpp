#include "FixedSumDispatch.h"

#include "CurveSlope.h"
#include "EqualIncrementalCost.h"
#include "LocalLeastCost.h"
#include "OnePriceStart.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double Sum(const std::vector<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0);
}

// Moves x into the bounds and the rest of the total onto the units with
// room, in proportion to their room: the units strictly inside their bounds
// when there are any, so that units at a bound stay there.
void Polish(const std::vector<DispatchUnit>& units, double total, std::vector<double>& x)
{
    for (size_t k = 0; k < x.size(); ++k)
        x[k] = std::clamp(x[k], units[k].Lower, units[k].Upper);
    std::vector<bool> inside(x.size());
    bool anyInside = false;
    for (size_t k = 0; k < x.size(); ++k) {
        inside[k] = x[k] > units[k].Lower && x[k] < units[k].Upper;
        anyInside = anyInside || inside[k];
    }
    for (int pass = 0; pass < 4; ++pass) {
        const double rest = total - Sum(x);
        if (rest == 0.0)
            return;
        std::vector<double> room(x.size(), 0.0);
        double allRoom = 0.0;
        for (size_t k = 0; k < x.size(); ++k)
            if (inside[k] || !anyInside) {
                room[k] = rest > 0.0 ? units[k].Upper - x[k] : x[k] - units[k].Lower;
                allRoom += room[k];
            }
        if (!(allRoom > 0.0))
            continue;
        for (size_t k = 0; k < x.size(); ++k)
            x[k] = std::clamp(x[k] + rest * room[k] / allRoom, units[k].Lower, units[k].Upper);
    }
}

// Moves x onto the sum and the bounds and, where it is no local least cost,
// descends from there; true where it ends at one. The descent keeps the sum
// to rounding; where moving onto it again leaves a shift that saves, a
// descent from there ends the search.
bool ReachLocalLeastCost(const std::vector<DispatchUnit>& units, double base, double total, std::vector<double>& x)
{
    Polish(units, total, x);
    if (LocalLeastCost(units, base, x))
        return true;
    DescendToLocalLeastCost(units, base, x);
    Polish(units, total, x);
    return LocalLeastCost(units, base, x) || DescendToLocalLeastCost(units, base, x);
}

// d2 Cost / dT2 (MW): the units strictly inside their bounds move together,
// 1 / sum 1 / c''. With none inside, the kink is smoothed over all units.
double SharedCurvature(const std::vector<DispatchUnit>& units, const std::vector<Range>& ranges,
                       const std::vector<double>& y)
{
    double inverse = 0.0, inverseAll = 0.0;
    bool inside = false;
    for (size_t k = 0; k < units.size(); ++k) {
        const double c = Curvature(*units[k].Curve, y[k]);
        if (c > 0.0)
            inverseAll += 1.0 / c;
        if (y[k] > ranges[k].lo && y[k] < ranges[k].hi) {
            if (!(c > 0.0))
                return 0.0;
            inside = true;
            inverse += 1.0 / c;
        }
    }
    const double sum = inside ? inverse : inverseAll;
    return sum > 0.0 ? 1.0 / sum : 0.0;
}

// Slope of a unit strictly inside its bounds (all equal at an optimum), else
// the mean slope.
double MarginalOf(const std::vector<DispatchUnit>& units, const std::vector<Range>& ranges,
                  const std::vector<double>& y)
{
    double mean = 0.0;
    for (size_t k = 0; k < units.size(); ++k) {
        const double slope = Slope(*units[k].Curve, y[k]);
        if (y[k] > ranges[k].lo && y[k] < ranges[k].hi)
            return slope;
        mean += slope / static_cast<double>(units.size());
    }
    return mean;
}

} // namespace

double ShareAmongConvexUnits(const std::vector<DispatchUnit>& units, double base, double total, std::vector<double>& x)
{
    std::vector<Range> ranges;
    for (const DispatchUnit& unit : units)
        ranges.push_back({base * unit.Lower, base * unit.Upper});
    std::vector<double> y;
    const double marginal = EqualIncrementalCost(units, ranges, base * total, y);
    x.resize(units.size());
    // Units at a bound hold it exactly.
    for (size_t k = 0; k < units.size(); ++k)
        x[k] = y[k] <= ranges[k].lo ? units[k].Lower : y[k] >= ranges[k].hi ? units[k].Upper : y[k] / base;
    Polish(units, total, x);
    return marginal;
}

DispatchOutcome DispatchFixedSum(const std::vector<DispatchUnit>& units, double base, double total, Dispatch& result)
{
    std::vector<Range> ranges;
    double lowest = 0.0, highest = 0.0;
    bool convex = true;
    for (const DispatchUnit& unit : units) {
        ranges.push_back({base * unit.Lower, base * unit.Upper});
        lowest += unit.Lower;
        highest += unit.Upper;
        convex = convex && ConvexOn(*unit.Curve, ranges.back().lo, ranges.back().hi);
    }
    // Rounding aside, the bounds must hold the total.
    const double slack = 1e-12 * std::max({1.0, std::fabs(total), std::fabs(lowest), std::fabs(highest)});
    if (total < lowest - slack || total > highest + slack || !std::isfinite(total))
        return DispatchOutcome::BeyondLimits;
    std::vector<double> y, x;
    double marginal = 0.0;
    if (units.empty()) {
        result = Dispatch();
        return DispatchOutcome::Shared;
    }
    if (convex) {
        marginal = ShareAmongConvexUnits(units, base, total, x);
    } else {
        StartAtOnePrice(units, base, total, x);
        if (!ReachLocalLeastCost(units, base, total, x))
            return DispatchOutcome::NoLeastCost;
    }
    y.resize(units.size());
    double cost = 0.0;
    for (size_t k = 0; k < units.size(); ++k) {
        y[k] = base * x[k];
        cost += units[k].Curve->Cost(y[k]);
    }
    if (!convex)
        marginal = MarginalOf(units, ranges, y);
    result.X = x;
    result.Cost = cost;
    result.Marginal = base * marginal;
    result.Curvature = base * base * SharedCurvature(units, ranges, y);
    return DispatchOutcome::Shared;
}
