// The generators of a bus that take part in dispatch, and the least-cost
// sharing of a generation among generators.
#ifndef FLOWCORE_BUSDISPATCH_H
#define FLOWCORE_BUSDISPATCH_H

#include <flowcore/Bus.h>
#include <flowcore/Generator.h>

#include "FixedSumDispatch.h"

#include <vector>

// The generators of gens in service (Generator::InService), in order.
std::vector<Generator*> InServiceGens(const std::vector<Generator*>& gens);

// Shares total (per unit) among units, generators in service, at least
// cost within their PMin..PMax, priced at base (MVA), writing nothing. A
// PMax below PMin holds the unit at PMax, and an infinite limit counts as
// the stand-in (SharingLimits of GenerationShares.h), reckoned
// from total and the finite limits alone. False, with a message that names
// the unit (or the summed limits) and why, where the limits cannot meet total
// (the total and the summed PMax or PMin in MW), where a unit's range leaves
// the points of its piecewise-linear curve (RangeOffCurve, CurveRanges.h),
// where a cost that is not a finite number leaves no local least cost (the
// first unit whose curve is not finite on its range), or where one
// unit's PMax and another's PMin are infinite and the dispatch puts a unit
// at such a stand-in or within the minimiser's tolerance of it (that unit):
// the least cost then lies beyond it, or nowhere. Shares within the
// stand-ins are the least cost without them. Without report the refusal
// writes no message.
bool DispatchAtLeastCost(const std::vector<Generator*>& units, double base, double total, Dispatch& dispatch,
                         bool report = true);

// Shares P (per unit) among units, the bus's in-service generators, at the
// bus's MVABase by DispatchAtLeastCost. One unit takes all of P whatever
// its limits; none costs nothing.
bool ShareBusGeneration(const Bus& bus, const std::vector<Generator*>& units, double P, Dispatch& dispatch);

#endif
