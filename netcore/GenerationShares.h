// How both network models share a bus's generation among its in-service
// generators (its units) after a power flow, and what the units of a bus
// held at a reactive limit produce.
#ifndef OHMIX_NETCORE_GENERATIONSHARES_H
#define OHMIX_NETCORE_GENERATIONSHARES_H

#include "BusTypes.h"

#include <cassert>
#include <vector>

// The shares of a bus total among units without a summed range (fixed
// units, or upper limits equal to the lower): in proportion to their
// outputs before the solution, before[k] of unit k,
//   share[k] = total * (before[k] / sum of before),
// so that a single unit takes the total itself; every unit its own before[k]
// exactly when total equals their sum (added in order from 0), so that a
// total the solution leaves as it was leaves every unit as it was, bit for
// bit; equal shares total / n where the outputs before add up to 0.
std::vector<double> SharesWithoutRange(double total, const std::vector<double>& before);

// The shares of total (per unit) among a bus's units, in their order. A
// single unit takes the total itself. Where their summed range (upper limit
// - lower), as the model sums it, is not 0, each takes its own lower limit,
// minima[k], and a share of what the total asks beyond the summed lower
// limits in proportion to its range: byRange(k, excess), in the model's own
// arithmetic. So while the total lies within the summed limits, every unit
// lies within its own. Otherwise SharesWithoutRange.
template <class ByRange>
std::vector<double> GenerationShares(double total, double summedRange, const std::vector<double>& minima,
                                     const std::vector<double>& before, ByRange byRange)
{
    if (before.size() == 1)
        return {total};
    if (summedRange == 0.0)
        return SharesWithoutRange(total, before);
    double summedMinima = 0.0;
    for (const double minimum : minima)
        summedMinima += minimum;
    const double excess = total - summedMinima;
    std::vector<double> shares(before.size());
    for (std::size_t k = 0; k < shares.size(); ++k)
        shares[k] = minima[k] + byRange(k, excess);
    return shares;
}

// True for the working types of a generator bus held at a reactive limit.
inline bool HeldAtReactiveLimit(int type)
{
    return type == BusType::AtReactiveMax || type == BusType::AtReactiveMin;
}

// The reactive output of a unit of a bus held at a limit: its own upper
// limit qMax at the upper limit (type 5), its own lower limit qMin at the
// lower (type 6). The units so add up to the limit the bus is held at, the
// sum of their limits; their active outputs stay as they were.
inline double HeldReactiveOutput(int type, double qMin, double qMax)
{
    assert(HeldAtReactiveLimit(type));
    return type == BusType::AtReactiveMax ? qMax : qMin;
}

#endif
