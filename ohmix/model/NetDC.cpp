// DC power flow: distribution factors and branch flows.

#include "Net.h"

#include "LinearSolve.h"

#include <algorithm>
#include <complex>

// Distribution factors DF (m x (n-1), per unit): the DC flow of every branch
// of BranchMap (key order) per unit injection at buses 1 .. n-1,
//   DF = E Bred^-1,   Bred = B without the swing bus's row and column,
//   E[k][i-1] = -A[k][i] / Im(1 / Yij)   (+1/X from end, -1/X to end),
// A being the branch-bus incidence (+1 from, -1 to). Uses B as it stands.
// Out-of-service branches keep zero rows and from/to bus number 0 in
// DFFromBus and DFToBus (1 x m). Returns 1, or -1 when Bred is singular;
// DF is then the m x (n-1) zero matrix.
double Net::Df()
{
    const int n = static_cast<int>(Buses.size());
    const int reduced = std::max(n - 1, 0);
    const int m = static_cast<int>(BranchMap.size());

    TNT::Matrix<double> bred(reduced, reduced, 0.0);
    for (int i = 1; i < n; ++i)
        for (int j = 1; j < n; ++j)
            bred[i - 1][j - 1] = B[i][j];
    DFFromBus = TNT::Matrix<double>(1, m, 0.0);
    DFToBus = TNT::Matrix<double>(1, m, 0.0);

    TNT::Matrix<double> inverse;
    if (!LinearInverse(bred, inverse)) {
        DF = TNT::Matrix<double>(m, reduced, 0.0);
        return -1.0;
    }

    TNT::Matrix<double> incidence(m, n, 0.0);
    TNT::Matrix<double> e(m, reduced, 0.0);
    int k = 0;
    for (const auto& entry : BranchMap) {
        const Branch* branch = entry.second;
        if (branch->GetStatus() != 0) {
            DFFromBus[0][k] = branch->GetFromBus();
            DFToBus[0][k] = branch->GetToBus();
            incidence[k][branch->FromIndex] = 1.0;
            incidence[k][branch->ToIndex] = -1.0;
            const double reactance = std::imag(1.0 / branch->GetYij());
            for (int i = 1; i < n; ++i)
                e[k][i - 1] = -incidence[k][i] / reactance;
        }
        ++k;
    }
    DF = e * inverse;
    return 1.0;
}

// DC branch flows DCFLOW (m x 1, MW, from bus to to bus) for the present
// loads and generation: DF (load - generation) of buses 1 .. n-1, freshly
// summed, times PBase. All zeros after a singular reduced B. Returns true.
bool Net::DCFlow()
{
    Df();
    const int n = static_cast<int>(Buses.size());
    TNT::Matrix<double> netLoad(std::max(n - 1, 0), 1, 0.0);
    for (int i = 1; i < n; ++i)
        netLoad[i - 1][0] = Buses[i]->SumLoads().real() - Buses[i]->SumGeneration().real();
    DCFLOW = DF * netLoad;
    for (int k = 0; k < DCFLOW.num_rows(); ++k)
        DCFLOW[k][0] *= PBase;
    return true;
}
