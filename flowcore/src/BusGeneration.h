#ifndef FLOWCORE_BUSGENERATION_H
#define FLOWCORE_BUSGENERATION_H

#include <complex>

class Bus;

// Shares the generation S (per unit) that a generator bus must produce at
// the solved voltages among its generators, after a Newton-Raphson solution.
// The swing bus shares its active part: with supply costs loaded
// (costPAvailable) at least cost, Bus::DistributeGens of DistributeGens.cpp,
// otherwise in proportion to the ranges (Bus::ShareGensP); the active
// outputs elsewhere stay as scheduled. At a bus held at a reactive limit
// (types 5, 6) every generator in service takes its own limit (the record's
// QT or QB over the bus's base, the terms of its QMaxSum or QMinSum:
// GenerationShares.h); at any other the reactive part is shared in
// proportion to the ranges (Bus::ShareGensQ), or left to the reactive cost
// model when costQAvailable. The bus sums are not brought up to date.
void ShareBusGeneration(Bus& bus, std::complex<double> S, bool swing, bool costPAvailable, bool costQAvailable);

#endif
