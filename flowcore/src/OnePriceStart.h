// A start for the least-cost sharing of a fixed total (FixedSumDispatch.h)
// among units whose curves need not be convex, in n log n for n units.
//
// At a price lambda each unit takes its response: the least output of
// least c_k(y) - lambda y over its range, found over the whole range for a
// curve that is not convex (at its ends, its breakpoints and where its
// slope rises through lambda, sampled at even steps and refined by
// bisection to neighbouring doubles; a polynomial up to degree 3 also at
// its turning point of slope, so that no root is missed). The summed
// response rises with lambda; lambda is bisected to neighbouring doubles
// so that the sums below and above it bracket the total. From the
// responses below, the units whose response rises at lambda take the rest
// in turn, each up to its response above. Every unit then lies at the one
// price but the one that takes the last of the rest: from there a descent
// of shifts (LocalLeastCost.h) has one unit's bend to mend. Costs are
// compared without their constants or offsets (CostRise, CurveSlope.h).
#ifndef FLOWCORE_ONEPRICESTART_H
#define FLOWCORE_ONEPRICESTART_H

#include "FixedSumDispatch.h"

#include <vector>

// x (per unit) receives the start above for total, which lies within the
// units' summed bounds; the shares may miss the total by rounding.
void StartAtOnePrice(const std::vector<DispatchUnit>& units, double base, double total, std::vector<double>& x);

#endif
