#include <flowcore/Net.h>

#include "BranchTwoPortOf.h"
#include "NoBuses.h"

namespace {

using Complex = std::complex<double>;

}  // namespace

// Flows: for every bus k and attached branch, the power leaving k into the
// branch's pi model (BranchTwoPort.h, at the angle of BranchAngles), so each
// bus's flows add up to its generation less its load and its shunts'
// consumption. A branch out of service carries 0. TotGen and TotLoad sum
// GenSum and the bus loads; TotalLoss sums the branches' series losses
// I^2 R + j I^2 X. A network without buses fails (NoBuses.h).
bool Net::LineFlows()
{
    if (RefusedWithoutBuses(*this, "LineFlows"))
        return false;
    TotGen_ = 0.0;
    TotLoad_ = 0.0;
    TotalLoss_ = 0.0;
    for (Bus& bus : Buses_) {
        TotGen_ += bus.GenSum;
        TotLoad_ += bus.SumLoads();
        bus.Flows.clear();
    }
    const std::vector<double> angles = BranchAngles();
    std::vector<Complex> fromFlows(Branches_.size()), toFlows(Branches_.size());
    for (std::size_t b = 0; b < Branches_.size(); ++b) {
        const Branch& branch = Branches_[b];
        if (branch.Status == 0)
            continue;
        const Complex vf = PolarToRect(Buses_[branch.FromIndex].V);
        const Complex vt = PolarToRect(Buses_[branch.ToIndex].V);
        const BranchTwoPort y = TwoPortOf(branch, angles[b]);
        fromFlows[b] = y.FromFlow(vf, vt);
        toFlows[b] = y.ToFlow(vf, vt);
        TotalLoss_ += y.SeriesLoss(vf, vt);
    }
    for (int k = 0; k < static_cast<int>(Buses_.size()); ++k) {
        Bus& bus = Buses_[k];
        for (const Branch* branch : bus.BranchPtrs) {
            const std::size_t b = static_cast<std::size_t>(branch - Branches_.data());
            bus.Flows.push_back(branch->FromIndex == k ? fromFlows[b] : toFlows[b]);
        }
    }
    return true;
}

// Production cost: with supply costs loaded, the sum of the curves of the
// generators in service at their active outputs in MW; 0 otherwise. Also
// kept in TotProdCost.
double Net::ProdCost()
{
    TotProdCost_ = 0.0;
    if (CostPAvailable_)
        for (const Generator& gen : Gens_)
            if (gen.InService())
                TotProdCost_ += gen.Cost.Cost(PBase_ * gen.Output.real());
    return TotProdCost_;
}
