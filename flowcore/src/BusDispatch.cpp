#include "BusDispatch.h"

#include "CurveRanges.h"
#include "CurveSlope.h"

#include <flowcore/NetError.h>

#include <GenerationShares.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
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

// The unit whose share x sits at the stand-in of an infinite limit, or
// within the minimiser's tolerance of it (relative to the stand-in's size),
// and which limit (true: PMax); -1 for none. A minimiser stops short of a
// bound that cuts off a cost falling without end.
int AtStandIn(const std::vector<Generator*>& units, const std::vector<DispatchUnit>& shares,
              const std::vector<double>& x, bool& upper)
{
    const double tolerance = 1e-6;
    for (size_t k = 0; k < units.size(); ++k) {
        const double high = shares[k].Upper, low = shares[k].Lower;
        upper = units[k]->PMax == HUGE_VAL && x[k] >= high - tolerance * std::max(1.0, std::fabs(high));
        if (upper || (units[k]->PMin == -HUGE_VAL && x[k] <= low + tolerance * std::max(1.0, std::fabs(low))))
            return static_cast<int>(k);
    }
    return -1;
}

const char* const Refusal = "Requested generation cannot be distributed: ";

std::string Named(const Generator& gen)
{
    return "generator " + gen.ID() + " at bus " + std::to_string(gen.I());
}

std::string MW(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value << " MW";
    return text.str();
}

// The refusal of a total beyond the units' summed limits, which it names:
// those of the generators of a bus where all stand on one.
std::string BeyondLimitsMessage(const std::vector<Generator*>& units, const std::vector<DispatchUnit>& shares,
                                double base, double total)
{
    double lowest = 0.0, highest = 0.0;
    bool oneBus = !units.empty();
    for (size_t k = 0; k < units.size(); ++k) {
        lowest += shares[k].Lower;
        highest += shares[k].Upper;
        oneBus = oneBus && units[k]->I() == units.front()->I();
    }
    const std::string whose =
        oneBus ? "the generators at bus " + std::to_string(units.front()->I()) : std::string("the generators in service");
    if (!std::isfinite(total))
        return Refusal + std::string("the generation asked of ") + whose + " is not a finite number.";
    const bool above = total > highest;
    return Refusal + MW(base * total) + " lies " + (above ? "above the summed PMax of " : "below the summed PMin of ") +
           whose + ", " + MW(base * (above ? highest : lowest)) + ".";
}

// The refusal of a sharing without a local least cost, which only a cost
// that is not a finite number leaves: it names the first unit whose curve,
// its slope or its curvature is not finite at one of 65 points evenly over
// its range.
std::string NoLeastCostMessage(const std::vector<Generator*>& units, const std::vector<DispatchUnit>& shares,
                               double base)
{
    const int points = 65;
    for (size_t k = 0; k < units.size(); ++k) {
        const CostCurve& curve = units[k]->Cost;
        const double lo = base * shares[k].Lower, hi = base * shares[k].Upper;
        for (int s = 0; s < points; ++s) {
            const double y = s == points - 1 ? hi : lo + (hi - lo) * s / (points - 1);
            if (!std::isfinite(curve.Cost(y)) || !std::isfinite(Slope(curve, y)) ||
                !std::isfinite(Curvature(curve, y)))
                return Refusal + std::string("the supply curve of ") + Named(*units[k]) +
                       " is not a finite number on its range, " + MW(lo) + " to " + MW(hi) +
                       ", and no local least cost was found.";
        }
    }
    return Refusal + std::string("no local least cost was found.");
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
    const auto refuse = [report](const std::string& message) {
        if (report)
            NetError(__FILE__, __LINE__, message);
        return false;
    };
    const std::vector<DispatchUnit> shares = StandInUnits(units, total);
    for (size_t k = 0; k < units.size(); ++k) {
        const std::string offCurve =
            RangeOffCurve(Named(*units[k]), "supply", units[k]->Cost, base * shares[k].Lower, base * shares[k].Upper);
        if (!offCurve.empty())
            return refuse(Refusal + offCurve + ".");
    }
    switch (DispatchFixedSum(shares, base, total, dispatch)) {
    case DispatchOutcome::Shared:
        break;
    case DispatchOutcome::BeyondLimits:
        return refuse(BeyondLimitsMessage(units, shares, base, total));
    case DispatchOutcome::NoLeastCost:
        return refuse(NoLeastCostMessage(units, shares, base));
    }
    bool upper = false;
    const int standing = UnboundedBothWays(units) ? AtStandIn(units, shares, dispatch.X, upper) : -1;
    if (standing >= 0) {
        dispatch = Dispatch();
        return refuse(Refusal + Named(*units[standing]) + " ends at the finite limit standing in for its infinite " +
                      (upper ? "PMax" : "PMin") +
                      "; one unit's PMax and another's PMin are infinite, and the least cost lies beyond the finite "
                      "limits standing in for them.");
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
