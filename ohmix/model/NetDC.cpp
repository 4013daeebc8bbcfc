// DC power flow and distribution factors of the lossless DC model
// (DCPowerFlow.h), the swing bus (index 0) as reference. Rows follow
// BranchMap's key order; an out-of-service branch has a zero row, no flow
// and from/to bus number 0 in DFFromBus and DFToBus (1 x m).

#include "Net.h"

#include "DenseSize.h"
#include "NetDCModel.h"

#include <DCPowerFlow.h>

#include <algorithm>
#include <vector>

namespace {

// The end bus numbers of the in-service branches, 0 for the others.
void FillBusRows(const Net& net, TNT::Matrix<double>& from, TNT::Matrix<double>& to)
{
    const int m = static_cast<int>(net.BranchMap.size());
    from = TNT::Matrix<double>(1, m, 0.0);
    to = TNT::Matrix<double>(1, m, 0.0);
    int k = 0;
    for (const auto& entry : net.BranchMap) {
        const Branch* branch = entry.second;
        if (branch->GetStatus() != 0) {
            from[0][k] = branch->GetFromBus();
            to[0][k] = branch->GetToBus();
        }
        ++k;
    }
}

} // namespace

// Distribution factors DF (m x (n-1), per unit): the DC flow of every branch
// per unit of net withdrawal at buses 1 .. n-1, the swing bus supplying it.
// Returns 1, or -1 when the DC model cannot be solved (DCError says why: a
// branch without a finite susceptance, a singular reduced susceptance
// matrix, one singular to working precision); DF is then the m x (n-1) zero
// matrix. Returns 0, DF empty, when m x (n-1) is more than a dense matrix
// can hold.
double Net::Df()
{
    const int reduced = std::max(static_cast<int>(Buses.size()) - 1, 0);
    const int m = static_cast<int>(BranchMap.size());
    FillBusRows(*this, DFFromBus, DFToBus);
    DCError.clear();
    if (!DenseSizeFits(m, reduced)) {
        DF.newsize(0, 0);
        return 0.0;
    }
    DF.newsize(m, reduced); // in place: no second copy of a large matrix
    DF = 0.0;
    TNT::Matrix<double>& factors = DF;
    const DCStatus status = AddDistributionFactors(DCModelOf(*this), [&factors](int k) { return factors[k]; });
    if (status.Solved())
        return 1.0;
    DCError = DCStatusMessage(*this, status);
    return -1.0;
}

// DC branch flows DCFLOW (m x 1, MW, from bus to to bus) for the present
// loads and generation (freshly summed). True; false, the flows all zero
// and DCError saying why, when the DC model cannot be solved (see Df).
bool Net::DCFlow()
{
    const int n = static_cast<int>(Buses.size());
    const int m = static_cast<int>(BranchMap.size());
    FillBusRows(*this, DFFromBus, DFToBus);
    DCFLOW = TNT::Matrix<double>(m, 1, 0.0);
    DCError.clear();
    const DCNetwork network = DCModelOf(*this);
    std::vector<double> withdrawal(n, 0.0);
    for (int i = 1; i < n; ++i)
        withdrawal[i] = Buses[i]->SumLoads().real() - Buses[i]->SumGeneration().real();
    std::vector<double> angles;
    const DCStatus status = DCAngles(network, withdrawal, angles);
    if (!status.Solved()) {
        DCError = DCStatusMessage(*this, status);
        return false;
    }
    const std::vector<double> flows = DCBranchFlows(network, angles);
    for (int k = 0; k < m; ++k)
        DCFLOW[k][0] = flows[k] * PBase;
    return true;
}
