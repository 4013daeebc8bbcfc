// DC power flow and distribution factors of the lossless DC model
// (DCPowerFlow.h), the swing bus (index 0) as reference:
//   DF[b][c - 1]  change of branch b's flow, per unit, from its FromIndex
//                 towards its ToIndex, per unit of net withdrawal (load minus
//                 generation) at bus c, the swing bus supplying it;
//   DCFLOW[b]     (I, J, flow in MW) at the present loads and generation.
// nbr rows (every branch, in Branches_ order) by nb - 1 columns; a branch out
// of service has a zero row and no flow.
#include <flowcore/Net.h>

#include <flowcore/NetError.h>

#include "DCModel.h"
#include "NetInternals.h"
#include "NoBuses.h"

#include <DCPowerFlow.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Whether a TNT array can count the nbr x (nb - 1) factors.
bool FactorsFit(int nb, int nbr)
{
    return nb < 2 || nbr <= INT_MAX / (nb - 1);
}

// factors := DF of network (see above), branches its records. False, factors
// empty and a message saying why, when the factors are more than a TNT array
// can count or the DC model cannot be solved (ReducedSusceptance.h); empty
// too, but true, for a network with no bus besides the swing bus.
bool FactorsOf(const DCNetwork& network, const std::vector<Branch>& branches, TNT::Array2D<double>& factors)
{
    factors = TNT::Array2D<double>();
    const int nb = network.Buses(), nbr = network.Branches();
    if (!FactorsFit(nb, nbr)) {
        NetError(__FILE__, __LINE__, "Network too large for distribution factors: " + std::to_string(nbr) +
                                         " branches by " + std::to_string(nb - 1) + " buses.");
        return false;
    }
    if (nb < 2)
        return true;
    TNT::Array2D<double> formed(nbr, nb - 1, 0.0);
    if (!ReportDCStatus(branches, AddDistributionFactors(network, [&formed](int b) { return formed[b]; })))
        return false;
    factors = formed;
    return true;
}

} // namespace

// Fills DF at once. True, except when the network has no buses (NoBuses.h),
// the factors are too many for a TNT array or the DC model cannot be solved
// (a branch without a finite susceptance, a singular or nearly singular
// reduced susceptance matrix): then DF stays empty, a message says why and
// the result is false.
bool Net::Df()
{
    Internals_->pendingDF.reset();
    if (RefusedWithoutBuses(*this, "Df")) {
        DF_ = TNT::Array2D<double>();
        return false;
    }
    return FactorsOf(Internals::DCModel(*this), Branches_, DF_);
}

TNT::Array2D<double>& Net::DF()
{
    return const_cast<TNT::Array2D<double>&>(static_cast<const Net&>(*this).DF());
}

const TNT::Array2D<double>& Net::DF() const
{
    if (Internals_->pendingDF) {
        FactorsOf(*Internals_->pendingDF, Branches_, DF_);
        Internals_->pendingDF.reset();
    }
    return DF_;
}

// Fills DCFLOW with one row per branch (from-bus number, to-bus number, DC
// flow in MW from the from bus) for the present loads and generations, then
// runs the Newton-Raphson power flow. DF follows on its first read, as Df
// would have formed it now (empty, with Df's message, when too many). When
// the angles cannot be solved (no bus besides the swing bus; no bus at all
// or a DC model that cannot be, with a message saying why) DCFLOW and DF
// stay empty, no power flow runs and the result is false.
bool Net::DCFlow()
{
    const int nb = static_cast<int>(Buses_.size());
    DCFLOW_ = TNT::Array2D<double>();
    DF_ = TNT::Array2D<double>();
    Internals_->pendingDF.reset();
    if (RefusedWithoutBuses(*this, "DCFlow"))
        return false;
    auto network = std::make_unique<DCNetwork>(Internals::DCModel(*this));
    std::vector<double> withdrawal(nb, 0.0);
    for (int c = 1; c < nb; ++c)
        withdrawal[c] = Buses_[c].SumLoads().real() - Buses_[c].GenSum.real();
    if (nb < 2)
        return false;
    std::vector<double> angles;
    if (!ReportDCStatus(Branches_, DCAngles(*network, withdrawal, angles)))
        return false;
    const std::vector<double> flows = DCBranchFlows(*network, angles);
    TNT::Array2D<double> table(network->Branches(), 3, 0.0);
    for (int b = 0; b < network->Branches(); ++b) {
        table[b][0] = std::abs(Branches_[b].I());
        table[b][1] = std::abs(Branches_[b].J());
        table[b][2] = flows[b] * PBase_;
    }
    DCFLOW_ = table;
    Internals_->pendingDF = std::move(network);
    NewtonRaphson();
    return true;
}
