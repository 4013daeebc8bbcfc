// Branch flows and network totals at the working voltages.

#include "Net.h"

#include <complex>

#include <BranchTwoPort.h>

namespace {

using Complex = std::complex<double>;

Complex WorkingVoltage(const Bus& bus)
{
    return PolarToRect(Complex(bus.VoltMag, bus.VoltAngle));
}

} // namespace

// Totals TotGen and TotLoad (sums of the buses' GenSum and LoadSum) and, for
// every bus i and every branch of Bus::Branches, the power leaving bus i into
// the branch's pi model (Branch::TwoPort), the same two-port that MakeGB
// enters into Y, so each bus's flows add up to its generation less its load
// and its shunts' consumption. Bus::Flows holds them per branch, in list
// order (0 for a branch out of service), and TotalLoss the series losses
// I^2 R + j I^2 X of all branches. Per unit. Returns true.
bool Net::LineFlows()
{
    TotGen = 0.0;
    TotLoad = 0.0;
    TotalLoss = 0.0;
    for (const Bus* bus : Buses) {
        TotGen += bus->GenSum;
        TotLoad += bus->LoadSum;
    }
    for (int i = 0; i < static_cast<int>(Buses.size()); ++i) {
        Bus* bus = Buses[i];
        bus->Flows.clear();
        for (const Branch* branch : bus->Branches) {
            const BranchTwoPort pi = branch->TwoPort();
            const Complex vf = WorkingVoltage(*Buses[branch->FromIndex]);
            const Complex vt = WorkingVoltage(*Buses[branch->ToIndex]);
            bus->Flows.push_back(i == branch->FromIndex ? pi.FromFlow(vf, vt) : pi.ToFlow(vf, vt));
        }
    }
    for (const auto& entry : BranchMap) {
        const Branch* branch = entry.second;
        TotalLoss += branch->TwoPort().SeriesLoss(WorkingVoltage(*Buses[branch->FromIndex]),
                                                  WorkingVoltage(*Buses[branch->ToIndex]));
    }
    return true;
}
