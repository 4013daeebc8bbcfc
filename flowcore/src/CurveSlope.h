// Derivatives of the cost curves and the least-cost output at a given price,
// for the convex curves that the sharing problems solve exactly, and the one
// rounding rule by which a piecewise-linear curve's convexity, the ranges on
// it and the breakpoints of outputs are judged.
//
// The points of a piecewise-linear curve carry rounding (a PMIN of 114.37 MW
// comes back from per unit as 114.36999999999999): each abscissa is taken as
// known to PointRounding of the curve's largest |abscissa|, each value to
// PointRounding of its size less the first value (what the slopes see, as
// a polynomial's constant is dropped: an offset moves no verdict). A slope
// then is known to
//   e_i = (PointRounding (|v_i-1 - v_0| + |v_i - v_0|) + 2 |s_i| a) / (x_i - x_i-1),
// a the abscissae's rounding, and a slope that falls by less than the
// rounding of it and of the slope before does not fall: the curve is convex.
// An output or a range end within a of a point is at that point.
#ifndef FLOWCORE_CURVESLOPE_H
#define FLOWCORE_CURVESLOPE_H

#include <flowcore/CostCurve.h>

// The share of a point's size its rounding is taken to be.
const double PointRounding = 16 * 2.220446049250313e-16;

// dc/dx and d2c/dx2 at x. A piecewise-linear curve has the slope of the
// segment CostCurve::Cost uses at x and no curvature.
double Slope(const CostCurve& curve, double x);
double Curvature(const CostCurve& curve, double x);

// The constant term of a polynomial curve (its no-load cost) or the first
// value of a piecewise-linear one: what CostRise leaves out.
double CostConstant(const CostCurve& curve);

// c(x) less what no slope sees: a polynomial without its constant term, a
// piecewise-linear curve less its first value (reckoned from the segment's
// first point, so that an offset of any size costs no digits). What the
// least-cost sharing and the minimisers weigh.
double CostRise(const CostCurve& curve, double x);

// c(to) - c(from), as CostRise reckons them.
double CostChange(const CostCurve& curve, double from, double to);

// True where a piecewise-linear curve steps up at x (two points at x, the
// later value higher): any output above x costs the step more.
bool StepsUpAt(const CostCurve& curve, double x);

// The rounding of a piecewise-linear curve's abscissae (MW); 0 for a
// polynomial.
double AbscissaRounding(const CostCurve& curve);

// The point of a piecewise-linear curve that x lies at to the rounding of
// its abscissae, else x.
double AtPoint(const CostCurve& curve, double x);

// True for a piecewise-linear curve whose points do not hold [lo, hi] to
// their rounding (a range end beyond the first or the last point, or no
// points at all): the studies refuse such a range rather than price an
// output the curve does not reach.
bool RangeLeavesPoints(const CostCurve& curve, double lo, double hi);

// True when the curve is convex on [lo, hi] and OutputAtPrice is exact there:
// polynomials up to degree 3 whose second derivative is not negative at both
// ends, and piecewise-linear curves with ascending points, slopes that do not
// fall beyond their rounding and [lo, hi] on their points to rounding.
bool ConvexOn(const CostCurve& curve, double lo, double hi);

// True when the curve is not convex somewhere on [lo, hi]: a polynomial whose
// second derivative is negative at an end or at one of 63 points evenly
// between them (exact up to degree 3), a piecewise-linear curve whose slope
// falls beyond its rounding (or steps) at one of its points on [lo, hi] to
// rounding.
bool NotConvexOn(const CostCurve& curve, double lo, double hi);

// The smallest x in [lo, hi] that minimises c(x) - price x, for a curve
// ConvexOn [lo, hi]: non-decreasing in price.
double OutputAtPrice(const CostCurve& curve, double price, double lo, double hi);

#endif
