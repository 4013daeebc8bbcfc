// The generators of a bus that take part in dispatch, and the least-cost
// sharing of a bus generation among them.
#ifndef FLOWCORE_BUSDISPATCH_H
#define FLOWCORE_BUSDISPATCH_H

#include <flowcore/Bus.h>
#include <flowcore/Generator.h>

#include "FixedSumDispatch.h"

#include <vector>

// The generators of gens in service (Generator::InService), in order.
std::vector<Generator*> InServiceGens(const std::vector<Generator*>& gens);

// The units (in service) with their costs and PMin..PMax for sharing total
// (per unit), an infinite limit counting as the stand-in of
// GenerationShares.h, reckoned from total, the limits and the units'
// outputs before.
std::vector<DispatchUnit> StandInUnits(const std::vector<Generator*>& units, double total);

// Shares P (per unit) among units, the bus's in-service generators, at the
// bus's MVABase, writing nothing, within their StandInUnits limits. One
// unit takes all of P whatever
// its limits; none costs nothing. False when the limits cannot meet P.
bool ShareBusGeneration(const Bus& bus, const std::vector<Generator*>& units, double P, Dispatch& dispatch);

#endif
