// The least-cost sharing of a total among units whose curves are convex on
// their ranges (ConvexOn, CurveSlope.h): every unit at the output of one
// price, its marginal cost, or at a bound.
#ifndef FLOWCORE_EQUALINCREMENTALCOST_H
#define FLOWCORE_EQUALINCREMENTALCOST_H

#include "FixedSumDispatch.h"

#include <vector>

// Bounds of one unit in MW.
struct Range {
    double lo, hi;
};

// The outputs y (MW) of every unit at the price, each the least of c(y) -
// price y within its range (OutputAtPrice), and their sum.
double OutputsAtPrice(const std::vector<DispatchUnit>& units, const std::vector<Range>& ranges, double price,
                      std::vector<double>& y);

// Shares T (MW) among units within ranges (MW): the price is bisected to
// neighbouring doubles and the outputs y (MW) interpolated between its two
// ends, so that the total is met to rounding and tied costs share the rest
// in proportion to their ranges. Returns the price ($/MW), at the ends of the
// summed range the one-sided slope.
double EqualIncrementalCost(const std::vector<DispatchUnit>& units, const std::vector<Range>& ranges, double T,
                            std::vector<double>& y);

#endif
