// Whether a sharing of a fixed total among units with bounds is a local least
// cost, and a descent that reaches one from any sharing.
//
// A sharing x (per unit, sum_k x_k = total, Lower_k <= x_k <= Upper_k) is a
// local least cost when no shift of output among the units, within their
// bounds, lowers sum_k c_k(s x_k) by more than a minimiser can resolve. The
// shifts tried are those that can lower it: from the dearest unit that can
// give (x_i > Lower_i) to the cheapest that can take (x_j < Upper_j), which
// between units whose curves do not bend down is the shift of most gain;
// from and to each unit that bends down (h < 0, or a slope that falls at
// its breakpoint) and every other; and between each unit of h < 0 and the
// units of h > 0 on the other side, the latter in proportion to 1/h_k, led
// by those of the dearest marginal cost of giving (or cheapest of taking).
// The test so costs n log n for n units where few bend down. With the
// marginal costs of giving output (g_k, the slope left of s x_k) and of
// taking it (t_k, the slope right of it) and the curvatures h_k, a shift t d
// costs to second order
//   -gain t + curvature t^2 / 2,  gain = sum_k -d_k (g_k or t_k), curvature = sum_k h_k d_k^2,
// up to its reach T (a bound, or the end of a piecewise-linear segment). It
// lowers the cost where the gain is not below minus the marginal tolerance
// and the cost it saves up to its cheapest point t* (at most T) exceeds the
// marginal tolerance times t*. The marginal tolerance of a shift is the
// certificate's share (LeastCostToleranceOf, Certificate.h) of the marginal
// costs of the output it moves, sum_k |d_k (g_k or t_k)|: a tolerance on
// what the shift can change, so that neither a cost constant nor the scale
// of the costs moves a dispatch, and the test is never stricter than the
// solvers that must pass it. A unit within rounding of a breakpoint
// (AtPoint, CurveSlope.h) is at it, and one at the foot of a step
// (StepsUpAt) takes nothing: any output more costs the step. The DC optimal power flows' check takes
// its cost tolerance from the same function.
#ifndef FLOWCORE_LOCALLEASTCOST_H
#define FLOWCORE_LOCALLEASTCOST_H

#include "Certificate.h"
#include "FixedSumDispatch.h"

#include <vector>

// What a shift of output must gain, in the unit of the cost curves.
struct LeastCostTolerance {
    double Marginal = 0.0; // per MW: marginal costs closer than this are tied
    double Cost = 0.0;     // a saving up to this is within the minimiser's resolution
};

// The tolerances of a case whose largest marginal cost (absolute, per MW) and
// summed absolute cost are given: the certificate's share of each, without
// a floor, so that the scale of the costs moves nothing. Inline: the local
// least-cost test takes one for every shift it weighs.
inline LeastCostTolerance LeastCostToleranceOf(double largestMarginal, double costs)
{
    return {CertificateTolerance * largestMarginal, CertificateTolerance * costs};
}

// True when x is a local least cost of units priced at base (MVA) as above.
// Where it is not, and shift is given, *shift receives a change of x that
// sums to 0 and along which the cost falls (the one that saves most).
bool LocalLeastCost(const std::vector<DispatchUnit>& units, double base, const std::vector<double>& x,
                    std::vector<double>* shift = nullptr);

// Moves x, a sharing within the bounds, along the shifts of LocalLeastCost,
// each to the lowest cost found along it, until it is a local least cost
// (true) or no shift lowers the cost any more or a cost is not a finite
// number (false). Each round takes every shift tried that lowers the cost
// among units no shift of more saving moves (the costs are separable, so
// that shifts among units apart save what each saves alone): a point with
// many units to mend takes a few rounds, not one for each unit. Every move
// lowers the cost and keeps the sum, to rounding.
bool DescendToLocalLeastCost(const std::vector<DispatchUnit>& units, double base, std::vector<double>& x);

#endif
