#include <flowcore/Net.h>

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "BranchTwoPort.h"

namespace {

using Complex = std::complex<double>;
using BranchName = std::tuple<int, int, std::string>;  // (|I|, |J|, CKT)

BranchName NameOf(int i, int j, const std::string& ckt)
{
    return {std::abs(i), std::abs(j), ckt};
}

}  // namespace

// The phase-shift angle (radians) of every branch, in Branches order: the
// angle of its phase shifter (the last adjustment record with its I, J and
// CKT), which SetPhaseShifters steps, else its own ANGLE. A shifter's angle
// starts as its branch's ANGLE, so on a network as read every branch sees the
// angle MakeGB enters into Y.
std::vector<double> Net::BranchAngles() const
{
    std::vector<double> angles;
    angles.reserve(Branches_.size());
    for (const Branch& branch : Branches_)
        angles.push_back(DegToRad(branch.ANGLE()));
    if (PhaseShifters_.empty())
        return angles;
    std::map<BranchName, std::size_t> shifters;
    for (std::size_t p = 0; p < PhaseShifters_.size(); ++p) {
        const PTITransformerAdjustment& ps = PhaseShifters_[p];
        shifters[NameOf(ps.I(), ps.J(), ps.CKT())] = p;
    }
    for (std::size_t b = 0; b < Branches_.size(); ++b) {
        const Branch& branch = Branches_[b];
        const auto found = shifters.find(NameOf(branch.I(), branch.J(), branch.CKT()));
        if (found != shifters.end())
            angles[b] = PSAngles_[found->second];
    }
    return angles;
}

// Flows: for every bus k and attached branch, the power leaving k into the
// branch's pi model (BranchTwoPort.h, at the angle of BranchAngles), so each
// bus's flows add up to its generation less its load and its shunts'
// consumption. A branch out of service carries 0. TotGen and TotLoad sum
// GenSum and the bus loads; TotalLoss sums the branches' series losses
// I^2 R + j I^2 X.
bool Net::LineFlows()
{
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
        const BranchTwoPort y(branch, angles[b]);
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
