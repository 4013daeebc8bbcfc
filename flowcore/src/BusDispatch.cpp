#include "BusDispatch.h"

#include "CurveSlope.h"

#include <flowcore/NetError.h>

#include <GenerationShares.h>

#include <cmath>

namespace {

// The units with their costs and PMin..PMax, an infinite limit replaced by
// its stand-in (ReplaceInfiniteLimits).
std::vector<DispatchUnit> StandInUnits(const std::vector<Generator*>& units, double total)
{
    std::vector<double> minima, maxima;
    for (const Generator* gen : units) {
        minima.push_back(gen->PMin);
        maxima.push_back(gen->PMax);
    }
    ReplaceInfiniteLimits(total, minima, maxima);
    std::vector<DispatchUnit> shares;
    for (std::size_t k = 0; k < units.size(); ++k)
        shares.push_back({&units[k]->Cost, minima[k], maxima[k]});
    return shares;
}

// True when one unit's PMax and another's PMin are infinite: only then are
// the outputs that add up to a total unbounded, so that the stand-ins of
// those limits may cut off the least cost; otherwise they hold every such
// output.
bool UnboundedBothWays(const std::vector<Generator*>& units)
{
    size_t upper = 0, lower = 0, both = 0;
    for (const Generator* gen : units) {
        const bool noUpper = gen->PMax == HUGE_VAL, noLower = gen->PMin == -HUGE_VAL;
        upper += noUpper ? 1 : 0;
        lower += noLower ? 1 : 0;
        both += noUpper && noLower ? 1 : 0;
    }
    return upper > 0 && lower > 0 && !(upper == 1 && lower == 1 && both == 1);
}

// True when a unit's share x sits at the stand-in of an infinite limit.
bool AtStandIn(const std::vector<Generator*>& units, const std::vector<DispatchUnit>& shares,
               const std::vector<double>& x)
{
    for (size_t k = 0; k < units.size(); ++k)
        if ((units[k]->PMax == HUGE_VAL && x[k] >= shares[k].Upper) ||
            (units[k]->PMin == -HUGE_VAL && x[k] <= shares[k].Lower))
            return true;
    return false;
}

} // namespace

std::vector<Generator*> InServiceGens(const std::vector<Generator*>& gens)
{
    std::vector<Generator*> units;
    for (Generator* gen : gens)
        if (gen->InService())
            units.push_back(gen);
    return units;
}

bool DispatchAtLeastCost(const std::vector<Generator*>& units, double base, double total, Dispatch& dispatch)
{
    const std::vector<DispatchUnit> shares = StandInUnits(units, total);
    if (!DispatchFixedSum(shares, base, total, dispatch)) {
        NetError(__FILE__, __LINE__, "Requested generation cannot be distributed.");
        return false;
    }
    if (UnboundedBothWays(units) && AtStandIn(units, shares, dispatch.X)) {
        NetError(__FILE__, __LINE__,
                 "Requested generation cannot be distributed: one unit's PMax and another's PMin are infinite, "
                 "and the least cost lies beyond the finite limits standing in for them.");
        dispatch = Dispatch();
        return false;
    }
    return true;
}

bool ShareBusGeneration(const Bus& bus, const std::vector<Generator*>& units, double P, Dispatch& dispatch)
{
    dispatch = Dispatch();
    if (units.empty())
        return true;
    const double base = bus.MVABase;
    if (units.size() == 1) {
        const CostCurve& curve = units.front()->Cost;
        dispatch.X = {P};
        dispatch.Cost = curve.Cost(base * P);
        dispatch.Marginal = base * Slope(curve, base * P);
        dispatch.Curvature = base * base * Curvature(curve, base * P);
        return true;
    }
    return DispatchAtLeastCost(units, base, P, dispatch);
}
