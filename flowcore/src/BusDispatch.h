// The generators of a bus that take part in dispatch, and the least-cost
// sharing of a bus generation among them.
#ifndef FLOWCORE_BUSDISPATCH_H
#define FLOWCORE_BUSDISPATCH_H

#include <flowcore/Bus.h>
#include <flowcore/Generator.h>

#include "FixedSumDispatch.h"

#include <vector>

std::vector<Generator*> InServiceGens(const std::vector<Generator*>& gens);

// Sums of PMin and PMax of the bus's in-service generators (per unit).
void InServiceLimits(const Bus& bus, double& lower, double& upper);

// Shares P (per unit) among units, the bus's in-service generators, at the
// bus's MVABase, writing nothing. One unit takes all of P whatever its
// limits; none costs nothing. False when the limits cannot meet P.
bool ShareBusGeneration(const Bus& bus, const std::vector<Generator*>& units, double P, Dispatch& dispatch);

#endif
