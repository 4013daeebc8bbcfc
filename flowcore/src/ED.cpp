// Net::ED: economic dispatch of the total load among the in-service generators.
#include <flowcore/Net.h>

#include "BusDispatch.h"
#include "NoBuses.h"

#include <cmath>

namespace {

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

// Shares the total load (every bus, all three load parts, per unit) among the
// in-service generators within their PMin..PMax at least cost, priced at
// PBase; the outputs and the bus sums take the result. An infinite limit
// counts as its stand-in (StandInUnits). Where one unit's PMax and another's
// PMin are infinite, a dispatch that puts a unit at such a stand-in is
// refused: the least cost lies beyond it, or nowhere; shares within the
// stand-ins are the least cost without them. Without a solution, or without
// buses (NoBuses.h), a message is written and the outputs and bus sums stay
// as they were.
void Net::ED()
{
    if (RefusedWithoutBuses(*this, "ED"))
        return;
    double totalLoad = 0.0;
    for (Bus& bus : Buses_)
        totalLoad += bus.SumLoads().real();
    std::vector<Generator*> units;
    for (Generator& gen : Gens_)
        if (gen.InService())
            units.push_back(&gen);
    const std::vector<DispatchUnit> shares = StandInUnits(units, totalLoad);
    Dispatch dispatch;
    if (!DispatchFixedSum(shares, PBase_, totalLoad, dispatch)) {
        NetError(__FILE__, __LINE__, "Requested generation cannot be distributed.");
        return;
    }
    if (UnboundedBothWays(units) && AtStandIn(units, shares, dispatch.X)) {
        NetError(__FILE__, __LINE__,
                 "Requested generation cannot be distributed: one unit's PMax and another's PMin are infinite, "
                 "and the least cost lies beyond the finite limits standing in for them.");
        return;
    }
    for (size_t k = 0; k < units.size(); ++k)
        units[k]->Output.real(dispatch.X[k]);
    for (Bus& bus : Buses_)
        bus.SumGens();
}
