#include "BusDispatch.h"

#include "CurveSlope.h"
#include "NumericError.h"

#include <flowcore/NetError.h>

#include <GenerationShares.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The units with their costs and PMin..PMax as every sharing takes them
// (SharingLimits): a PMax below PMin holds the unit at PMax, an infinite
// limit counts as its stand-in.
std::vector<DispatchUnit> StandInUnits(const std::vector<Generator*>& units, double total)
{
    std::vector<double> minima, maxima;
    for (const Generator* gen : units) {
        minima.push_back(gen->PMin);
        maxima.push_back(gen->PMax);
    }
    SharingLimits(total, minima, maxima);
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

// True when a unit's share x sits at the stand-in of an infinite limit, or
// within the minimiser's tolerance of it (relative to the stand-in's size):
// a minimiser stops short of a bound that cuts off a cost falling without end.
bool AtStandIn(const std::vector<Generator*>& units, const std::vector<DispatchUnit>& shares,
               const std::vector<double>& x)
{
    const double tolerance = 1e-6;
    for (size_t k = 0; k < units.size(); ++k) {
        const double upper = shares[k].Upper, lower = shares[k].Lower;
        if ((units[k]->PMax == HUGE_VAL && x[k] >= upper - tolerance * std::max(1.0, std::fabs(upper))) ||
            (units[k]->PMin == -HUGE_VAL && x[k] <= lower + tolerance * std::max(1.0, std::fabs(lower))))
            return true;
    }
    return false;
}

// The message of a sharing without a local least cost, naming the first unit
// whose curve is not convex over its range.
std::string NoLeastCostMessage(const std::vector<Generator*>& units, const std::vector<DispatchUnit>& shares,
                               double base)
{
    const std::string refusal = "Requested generation cannot be distributed: ";
    for (size_t k = 0; k < units.size(); ++k)
        if (NotConvexOn(units[k]->Cost, base * shares[k].Lower, base * shares[k].Upper))
            return refusal + "the supply curve of generator " + units[k]->ID() + " at bus " +
                   std::to_string(units[k]->I()) + " is not convex, and no local least cost was found.";
    return refusal + "no local least cost was found.";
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

bool DispatchAtLeastCost(const std::vector<Generator*>& units, double base, double total, Dispatch& dispatch,
                         bool report)
{
    // The minimiser's errors are printed only with a refusal: where the
    // descent goes on from its own point to a least cost, they are no fault.
    HeldNumericErrors minimiserErrors;
    const auto refuse = [report, &minimiserErrors](const std::string& message) {
        if (report) {
            minimiserErrors.Print();
            NetError(__FILE__, __LINE__, message);
        }
        return false;
    };
    const std::vector<DispatchUnit> shares = StandInUnits(units, total);
    switch (DispatchFixedSum(shares, base, total, dispatch)) {
    case DispatchOutcome::Shared:
        break;
    case DispatchOutcome::BeyondLimits:
        return refuse("Requested generation cannot be distributed.");
    case DispatchOutcome::NoLeastCost:
        return refuse(NoLeastCostMessage(units, shares, base));
    }
    if (UnboundedBothWays(units) && AtStandIn(units, shares, dispatch.X)) {
        dispatch = Dispatch();
        return refuse("Requested generation cannot be distributed: one unit's PMax and another's PMin are "
                      "infinite, and the least cost lies beyond the finite limits standing in for them.");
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
