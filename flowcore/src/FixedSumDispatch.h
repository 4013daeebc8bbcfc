// The least-cost sharing of a fixed total among generating units with bounds:
//   minimise sum_k c_k(s x_k)  subject to  sum_k x_k = total,  lower_k <= x_k <= upper_k,
// x per unit, s the power base (MVA) at which the curves c_k (of MW) are priced.
#ifndef FLOWCORE_FIXEDSUMDISPATCH_H
#define FLOWCORE_FIXEDSUMDISPATCH_H

#include <flowcore/CostCurve.h>

#include <vector>

struct DispatchUnit {
    const CostCurve* Curve = nullptr;
    double Lower = 0.0; // per unit
    double Upper = 0.0;
};

struct Dispatch {
    std::vector<double> X;  // the shares, per unit; they sum to the total
    double Cost = 0.0;      // sum of the curves at the shares
    double Marginal = 0.0;  // d Cost / d total, per unit of the total
    double Curvature = 0.0; // d2 Cost / d total2 where the cost is smooth
};

enum class DispatchOutcome {
    Shared,      // the result holds a least cost
    BeyondLimits, // the bounds cannot meet the total
    NoLeastCost  // a cost that is not a finite number, so no local least cost
};

// Convex curves (see ConvexOn) are shared at equal incremental cost
// (EqualIncrementalCost.h): the price is bisected to neighbouring doubles
// and the shares interpolated between its two ends, so the total is met to
// rounding and tied costs share the rest in proportion to their ranges.
// Where any number of curves are not convex, every unit starts at its
// response to one price (OnePriceStart.h), is moved onto the sum and the
// bounds, and from there, where that is no local least cost
// (LocalLeastCost.h), shifts of output that lower the cost lead to one. A
// total within the summed bounds is so always shared; NoLeastCost only
// where a cost is not a finite number. The result is written only when
// Shared.
DispatchOutcome DispatchFixedSum(const std::vector<DispatchUnit>& units, double base, double total, Dispatch& result);

// The sharing x (per unit) of total among units whose curves are convex on
// their bounds, at equal incremental cost as above, a unit at a bound
// holding it exactly; returns the price (per MW).
double ShareAmongConvexUnits(const std::vector<DispatchUnit>& units, double base, double total, std::vector<double>& x);

#endif
