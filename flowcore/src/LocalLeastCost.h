// Whether a sharing of a fixed total among units with bounds is a local least
// cost, and a descent that reaches one from any sharing.
//
// A sharing x (per unit, sum_k x_k = total, Lower_k <= x_k <= Upper_k) is a
// local least cost when no small shift of output among the units, within
// their bounds, lowers sum_k c_k(s x_k). With the marginal costs of giving
// output (g_k, the slope left of s x_k) and of taking it (t_k, the slope
// right of it), and the curvatures h_k:
//   first order:  g_i <= t_j for every unit i that can give (x_i > Lower_i)
//                 and every other unit j that can take (x_j < Upper_j);
//   second order: along the shifts that cost nothing to first order (from
//                 the givers G with g_i = t_j to the takers T of some pair)
//                 the change sum_k h_k d_k^2, sum_k d_k = 0, d_k >= 0 on T
//                 and <= 0 on G, is not negative. As the curves are
//                 separable it splits into the side that takes and the side
//                 that gives: a side holding a unit of h < 0 costs its most
//                 negative h, one of units h >= 0 costs 1 / sum 1/h_k (0 with
//                 a unit of h = 0). So no two distinct units of h < 0 stand
//                 on opposite sides, and each such unit's h plus what the
//                 other side's units of h >= 0 cost is not negative.
// At a pair (i, j) that fails the test to first order a shift from i to j
// lowers the cost; at a unit that fails it to second order a shift between
// it and the other side does.
#ifndef FLOWCORE_LOCALLEASTCOST_H
#define FLOWCORE_LOCALLEASTCOST_H

#include "FixedSumDispatch.h"

#include <vector>

// True when x is a local least cost of units priced at base (MVA) as above,
// to a relative tolerance of 1e-9 on the marginal costs and curvatures. Where
// it is not, and shift is given, *shift receives a change of x that sums to 0
// and along which the cost falls.
bool LocalLeastCost(const std::vector<DispatchUnit>& units, double base, const std::vector<double>& x,
                    std::vector<double>* shift = nullptr);

// Moves x, a sharing within the bounds, along the shifts of LocalLeastCost,
// each to the lowest cost found along it, until it is a local least cost
// (true) or no shift lowers the cost any more or a cost is not a finite
// number (false). Every move lowers the cost and keeps the sum, to rounding.
bool DescendToLocalLeastCost(const std::vector<DispatchUnit>& units, double base, std::vector<double>& x);

#endif
