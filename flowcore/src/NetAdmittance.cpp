#include <flowcore/Net.h>

#include <cmath>

#include "BranchTwoPortOf.h"

#include <InjectionTerms.h>

namespace {

using Complex = std::complex<double>;

}  // namespace

// Forms Y = G + jB (per unit, internal bus order) once per GBMade cycle.
// Bus shunts from the records' GL and BL (MW and Mvar at 1 pu) plus the
// BINIT (Mvar) of every switched shunt at the bus, all over PBase; each
// in-service branch adds its pi model (BranchTwoPort.h) at its angle of
// BranchAngles, also where RATIO is 0 (a unity ratio): a phase shifter
// without a tap. The angles a shifter was stepped to therefore survive a
// new build, and LineFlows takes the same.
bool Net::MakeGB()
{
    if (GBMade_)
        return true;
    const std::vector<double> angles = BranchAngles();
    const int n = static_cast<int>(Buses_.size());
    // A row holds its diagonal and at most one entry per neighbour.
    std::vector<std::size_t> rowEntries(n);
    for (int a = 0; a < n; ++a)
        rowEntries[a] = 1 + Buses_[a].Neighbours.size();
    Y_.Reset(rowEntries);
    for (int a = 0; a < n; ++a) {
        const Bus& bus = Buses_[a];
        double switched = 0.0;
        for (const PTISwitchedShunt* shunt : bus.ShuntPtrs)
            switched += shunt->BINIT();
        Y_.Set(a, a, Complex(bus.GL(), bus.BL() + switched) / PBase_);
    }
    for (std::size_t b = 0; b < Branches_.size(); ++b) {
        const Branch& branch = Branches_[b];
        if (branch.Status == 0)
            continue;
        const int f = branch.FromIndex;
        const int t = branch.ToIndex;
        const BranchTwoPort y = TwoPortOf(branch, angles[b]);
        Y_.Add(f, f, y.Yff);
        Y_.Add(t, t, y.Ytt);
        Y_.Add(f, t, y.Yft);
        Y_.Add(t, f, y.Ytf);
    }
    G_.Changed();
    B_.Changed();
    GBMade_ = true;
    return true;
}

// Net injection P + jQ (per unit) of bus index at the present voltages
// (InjectionTerms.h), over the distinct neighbours. An index outside the
// buses gives 0.
std::complex<double> Net::NetInj(int index)
{
    if (index < 0 || index >= static_cast<int>(Buses_.size()))
        return 0.0;
    const Bus& bus = Buses_[index];
    const std::vector<int>& neighbours = bus.Neighbours;
    return BusInjection(
        bus.V.real(), Y_.At(index, index), neighbours.size(),
        [&neighbours](std::size_t m) { return RepeatsEarlier(neighbours.begin(), neighbours.begin() + m); },
        [&](std::size_t m) {
            const Bus& neighbour = Buses_[neighbours[m]];
            const double tik = bus.V.imag() - neighbour.V.imag();
            return NeighbourVoltage{neighbour.V.real(), Y_.At(index, neighbours[m]), std::cos(tik),
                                    std::sin(tik)};
        });
}

// Stores the injection of every bus but the swing bus (index 0) in its Inj.
bool Net::NetInj()
{
    for (int i = 1; i < static_cast<int>(Buses_.size()); ++i)
        Buses_[i].Inj = NetInj(i);
    return true;
}

// Refreshes the statuses and neighbours of the branches at bus busNumber and
// forms G and B anew. An unknown bus number changes nothing (false).
bool Net::ResetBranches(int busNumber)
{
    const int index = BusIndexOf(busNumber);
    if (index < 0)
        return false;
    if (!Buses_[index].UpdateBranches())
        return false;
    GBMade_ = false;
    return MakeGB();
}

// The angle of a branch changes only the off-diagonal entries of its pi
// model (|tap| is RATIO whatever the angle), so each shifter's buses have
// theirs formed anew from every branch between them: a tapped shifter keeps
// its ratio and parallel branches keep their part. The sums run in the
// order MakeGB adds, so the entries equal those of a network read with the
// same angles. A shifter without a branch of its own changes nothing.
bool Net::UpdateGB()
{
    const std::vector<double> angles = BranchAngles();
    for (int b : ShifterBranches()) {
        if (b < 0)
            continue;
        const Branch& branch = Branches_[b];
        FormOffDiagonals(branch.FromIndex, branch.ToIndex, angles);
    }
    G_.Changed();
    B_.Changed();
    return true;
}

// A branch from a bus to itself puts its off-diagonal parts on the diagonal,
// which is left as it is.
void Net::FormOffDiagonals(int a, int b, const std::vector<double>& angles)
{
    if (a == b)
        return;
    Complex ab = 0.0;
    Complex ba = 0.0;
    bool joined = false;
    for (const Branch* branch : Buses_[a].BranchPtrs) {
        if (branch->Status == 0)
            continue;
        const bool forward = branch->FromIndex == a && branch->ToIndex == b;
        if (!forward && !(branch->FromIndex == b && branch->ToIndex == a))
            continue;
        const std::size_t k = static_cast<std::size_t>(branch - Branches_.data());
        const BranchTwoPort y = TwoPortOf(*branch, angles[k]);
        ab += forward ? y.Yft : y.Ytf;
        ba += forward ? y.Ytf : y.Yft;
        joined = true;
    }
    if (!joined)
        return;
    Y_.Set(a, b, ab);
    Y_.Set(b, a, ba);
}
