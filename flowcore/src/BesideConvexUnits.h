// A start for the least-cost sharing of a fixed total (FixedSumDispatch.h)
// where few units' curves are not convex on their ranges.
//
// With the outputs p of the units that are not convex held, the convex ones
// share the rest S at equal incremental cost (EqualIncrementalCost.h), at a
// least cost R(S) convex in S whose slope is their price. Each unit a that is
// not convex in turn takes the output that minimises
//   f(p) = c_a(p) + R(T - p - sum of the others held)
// over what its range and the convex units' summed range leave it: f is
// sampled at even steps and at the curve's breakpoints, and each sample
// below its neighbours refined by bisection on
//   f'(p) = c_a'(p) - R'(T - p - ...)
// to neighbouring doubles; the rounds go on while a unit moves, a few at
// most. Each round costs a few hundred equal-incremental-cost sharings, each
// n steps of its bisection: about n log n in all. Costs are compared without
// their constants (CostChange, CurveSlope.h).
#ifndef FLOWCORE_BESIDECONVEXUNITS_H
#define FLOWCORE_BESIDECONVEXUNITS_H

#include "FixedSumDispatch.h"

#include <vector>

// Where between one and MaxSearchedUnits units are not convex (ConvexOn)
// and at least one is, x (per unit) receives the start above and the result
// is true; otherwise x is left and the result false. total lies within the
// summed bounds.
bool SearchBesideConvexUnits(const std::vector<DispatchUnit>& units, double base, double total,
                             std::vector<double>& x);

// So many units that are not convex are searched at most.
const std::size_t MaxSearchedUnits = 8;

#endif
