#include "DCPrices.h"

#include <SparseLU.h>

std::vector<double> DCPriceColumn(const DCNetwork& network, int a, int r, double mu)
{
    const int n = network.Buses();
    std::vector<double> v(n - 1, 0.0);
    for (int i = 0; i < n; ++i)
        if (i != r)
            v[ReducedIndex(i, r)] = -network.At(i, r);
    if (a != r)
        v[ReducedIndex(a, r)] += network.At(a, r) * mu;
    SparseLU lu(network.Reduced(r));
    if (lu.Singular())
        return {};
    lu.Solve(v, 1);
    return v;
}
