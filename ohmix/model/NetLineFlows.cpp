// Branch flows and network totals at the working voltages.

#include "Net.h"

#include <complex>

namespace {

using Complex = std::complex<double>;

Complex WorkingVoltage(const Bus& bus)
{
    return PolarToRect(Complex(bus.VoltMag, bus.VoltAngle));
}

// Series loss |I|^2 (R + jX) of a branch from its end voltages: with the tap
// a = t e^(j theta) at the from end and y = -Yji a the series admittance,
// the series current is y (Vf / a - Vt) and the loss |Vf / a - Vt|^2 conj(y).
// 0 for a branch out of service (Yji = 0).
Complex SeriesLoss(const Branch& branch, Complex vf, Complex vt)
{
    const Complex yji = branch.GetYji();
    if (yji == 0.0)
        return 0.0;
    const double ratio = branch.GetRatio() == 0.0 ? 1.0 : branch.GetRatio();
    const Complex tap = std::polar(ratio, branch.GetPhaseShift());
    const Complex y = -yji * tap;
    return std::norm(vf / tap - vt) * std::conj(y);
}

} // namespace

// Totals TotGen and TotLoad (sums of the buses' GenSum and LoadSum) and, for
// every bus i and every branch of Bus::Branches, the power leaving bus i into
// the branch's pi model, the same two-port that MakeGB enters into Y:
//   Si = Vi conj(Yii Vi + Yik Vk)
// Yii the branch's self admittance at bus i (its series element through the
// tap, its charging and end shunt at that end), Yik its off-diagonal
// admittance from bus i (Yij at the from end, Yji at the to end). So each
// bus's flows add up to its generation less its load and its shunts'
// consumption. Bus::Flows holds Si per branch, in list order (0 for a branch
// out of service), and TotalLoss the series losses I^2 R + j I^2 X of all
// branches. Per unit. Returns true.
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
        const Complex vi = WorkingVoltage(*bus);
        for (const Branch* branch : bus->Branches) {
            const bool fromEnd = i == branch->FromIndex;
            const Complex yik = fromEnd ? branch->GetYij() : branch->GetYji();
            const Complex yii = branch->GetSelfAdmittance(bus->GetNumber());
            const Complex vk = WorkingVoltage(*Buses[fromEnd ? branch->ToIndex : branch->FromIndex]);
            bus->Flows.push_back(vi * std::conj(yii * vi + yik * vk));
        }
    }
    for (const auto& entry : BranchMap) {
        const Branch* branch = entry.second;
        TotalLoss += SeriesLoss(*branch, WorkingVoltage(*Buses[branch->FromIndex]),
                                WorkingVoltage(*Buses[branch->ToIndex]));
    }
    return true;
}
