/*
 * Builds the right side from column r of B' and the mu term, then solves with B' reduced at r; a
 * solution that is not finite clears v.
 */
#include "DCPrices.h"

#include "ReducedSusceptance.h"

DCStatus DCPriceColumn(const DCNetwork& network, int a, int r, double mu, std::vector<double>& v)
{
    v.clear();
    ReducedSusceptance bred(network, r);
    if (!bred.Status().Solved())
        return bred.Status();
    const int n = network.Buses();
    v.assign(n - 1, 0.0);
    for (int i = 0; i < n; ++i)
        if (i != r)
            v[ReducedIndex(i, r)] = -network.At(i, r);
    // When a is r, the mu term is left out, since r has no row.
    if (a != r)
        v[ReducedIndex(a, r)] += network.At(a, r) * mu;
    bred.Solve(v);
    if (!bred.Accepts(v.data(), n - 1))
        v.clear();
    return bred.Status();
}
