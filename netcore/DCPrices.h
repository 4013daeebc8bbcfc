// The network part of the locational marginal prices around the branches
// between two adjacent buses a and r, r the reference: with Bred = B' without
// row and column r,
//   Bred v = -B'[., r] + B'[a][r] mu e_a,
// mu the change of an optimal power flow's value per MW of the branches'
// rating. Rows (and v) run over the buses other than r in index order;
// without shunts v = 1 where mu is 0, since every row of B' sums to 0.
#ifndef OHMIX_NETCORE_DCPRICES_H
#define OHMIX_NETCORE_DCPRICES_H

#include "DCNetwork.h"
#include "DCStatus.h"

#include <vector>

// v := the solution; empty unless Solved (ReducedSusceptance.h).
DCStatus DCPriceColumn(const DCNetwork& network, int a, int r, double mu, std::vector<double>& v);

#endif
