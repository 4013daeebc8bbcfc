// Derivatives of the cost curves and the least-cost output at a given price,
// for the convex curves that the sharing problems solve exactly.
#ifndef FLOWCORE_CURVESLOPE_H
#define FLOWCORE_CURVESLOPE_H

#include <flowcore/CostCurve.h>

// dc/dx and d2c/dx2 at x. A piecewise-linear curve has the slope of the
// segment CostCurve::Cost uses at x and no curvature.
double Slope(const CostCurve& curve, double x);
double Curvature(const CostCurve& curve, double x);

// True when the curve is convex on [lo, hi] and OutputAtPrice is exact there:
// polynomials up to degree 3 whose second derivative is not negative at both
// ends, and piecewise-linear curves with ascending points, non-decreasing
// slopes and [lo, hi] inside their points.
bool ConvexOn(const CostCurve& curve, double lo, double hi);

// True when the curve is not convex somewhere on [lo, hi]: a polynomial whose
// second derivative is negative at an end or at one of 63 points evenly
// between them (exact up to degree 3), a piecewise-linear curve whose slope
// falls at one of its points within [lo, hi].
bool NotConvexOn(const CostCurve& curve, double lo, double hi);

// The smallest x in [lo, hi] that minimises c(x) - price x, for a curve
// ConvexOn [lo, hi]: non-decreasing in price.
double OutputAtPrice(const CostCurve& curve, double price, double lo, double hi);

#endif
