// DC power flow: distribution factors and branch flows.

#include "Net.h"

#include <SparseLU.h>

#include "DenseSize.h"

#include <algorithm>
#include <complex>
#include <utility>
#include <vector>

// Distribution factors DF (m x (n-1), per unit): the DC flow of every branch
// of BranchMap (key order) per unit injection at buses 1 .. n-1,
//   DF = E Bred^-1,   Bred = B without the swing bus's row and column,
//   E[k][i-1] = -A[k][i] / Im(1 / Yij)   (+1/X from end, -1/X to end),
// A being the branch-bus incidence (+1 from, -1 to). Uses B as it stands.
// Bred is factored by sparse LU and DF accumulated from the rows of Bred^-1
// that E's (at most two) entries per branch pick. Out-of-service branches
// keep zero rows and from/to bus number 0 in DFFromBus and DFToBus (1 x m).
// Returns 1, or -1 when Bred is singular (a zero pivot); DF is then the
// m x (n-1) zero matrix. Returns 0, DF empty, when m x (n-1) is more than a
// dense matrix can hold.
double Net::Df()
{
    const int n = static_cast<int>(Buses.size());
    const int reduced = std::max(n - 1, 0);
    const int m = static_cast<int>(BranchMap.size());

    DFFromBus = TNT::Matrix<double>(1, m, 0.0);
    DFToBus = TNT::Matrix<double>(1, m, 0.0);
    if (!DenseSizeFits(m, reduced)) {
        DF.newsize(0, 0);
        return 0.0;
    }
    DF.newsize(m, reduced); // in place: no second copy of a large matrix
    DF = 0.0;
    SparseLU lu(ReducedSparse(Y, 0, [](std::complex<double> y) { return y.imag(); }));
    if (lu.Singular())
        return -1.0;

    // The non-zero entries of E by column: (branch, E[branch][column]).
    // The incidence is +1 at the from bus, then -1 at the to bus.
    std::vector<std::vector<std::pair<int, double>>> byColumn(reduced);
    int k = 0;
    for (const auto& entry : BranchMap) {
        const Branch* branch = entry.second;
        if (branch->GetStatus() != 0) {
            DFFromBus[0][k] = branch->GetFromBus();
            DFToBus[0][k] = branch->GetToBus();
            const int f = branch->FromIndex;
            const int t = branch->ToIndex;
            const double reactance = std::imag(1.0 / branch->GetYij());
            if (f > 0 && f != t)
                byColumn[f - 1].emplace_back(k, -1.0 / reactance);
            if (t > 0)
                byColumn[t - 1].emplace_back(k, 1.0 / reactance);
        }
        ++k;
    }
    lu.ForEachInverseRow([&](int i, const double* row) {
        for (const auto& e : byColumn[i]) {
            double* out = DF[e.first];
            for (int c = 0; c < reduced; ++c)
                out[c] += e.second * row[c];
        }
    });
    return 1.0;
}

// DC branch flows DCFLOW (m x 1, MW, from bus to to bus) for the present
// loads and generation: DF (load - generation) of buses 1 .. n-1, freshly
// summed, times PBase. All zeros after a singular reduced B. Returns true;
// false, DCFLOW empty, when the factors are too large to be held.
bool Net::DCFlow()
{
    if (Df() == 0.0) {
        DCFLOW.newsize(0, 0);
        return false;
    }
    const int n = static_cast<int>(Buses.size());
    TNT::Matrix<double> netLoad(std::max(n - 1, 0), 1, 0.0);
    for (int i = 1; i < n; ++i)
        netLoad[i - 1][0] = Buses[i]->SumLoads().real() - Buses[i]->SumGeneration().real();
    DCFLOW = DF * netLoad;
    for (int k = 0; k < DCFLOW.num_rows(); ++k)
        DCFLOW[k][0] *= PBase;
    return true;
}
