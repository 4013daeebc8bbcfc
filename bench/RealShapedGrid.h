#ifndef OHMIX_BENCH_REALSHAPEDGRID_H
#define OHMIX_BENCH_REALSHAPEDGRID_H

#include <string>

// Cases for the optimisation benchmarks shaped like published transmission
// networks: the meshed grid of GridNetwork.h (thinned, rated lines) with its
// generator records replaced by units in the proportions such networks hold:
// fixed units (PMIN = PMAX), units without cost (all coefficients 0), a few
// linear ones (c2 = 0), a few with PMAX = 0, several units on some buses
// (always three on the swing bus), the quadratic terms of the others spread
// log-uniformly over 1e-4 .. 1e-1 $/MW^2h, and a few unrated branches.

// Shares of the units (or buses, or branches) of each kind.
struct UnitMix {
    const char* Name;
    int GeneratorSpacing;    // every so many buses a generator bus
    double MultiUnitBuses;   // share of the generator buses with two to four units
    double Fixed;            // share of the units with PMIN = PMAX
    double ZeroCost;         // share of the units with all coefficients 0
    double Linear;           // share of the units with c2 = 0 < c1
    double ZeroMax;          // share of the units with PMIN = PMAX = 0
    double UnratedBranches;  // share of the branches with RATEA 0
};

// The proportions of the two published cases: 2,000 buses with 544 units, 117
// fixed, 134 without cost, 4 linear, 2 at PMAX 0, 13 buses with several
// units; 10,000 buses with 2,485 units, 1,011 fixed, 1,349 without cost, 6
// linear, 440 buses with several units.
extern const UnitMix Mix2000;
extern const UnitMix Mix10000;

struct RealShapedCase {
    std::string Raw;    // the raw case, PTI version 23
    std::string Supply; // one supply line per unit
    int Branches = 0, Unrated = 0;
    int Units = 0, Fixed = 0, ZeroCost = 0, Linear = 0, ZeroMax = 0, MultiUnitBuses = 0;
};

// The lines' rating when none is asked for: loose enough that few bind.
const double LooseRatingMVA = 200.0;

// The case of the given size and mix, every rated line at ratingMVA; the same
// arguments always give the same text.
RealShapedCase MakeRealShapedCase(int buses, const UnitMix& mix, double ratingMVA = LooseRatingMVA, unsigned seed = 1);

#endif
