// Branch flows and network totals at the working voltages.

#include "Net.h"

#include <complex>

// Totals TotGen and TotLoad (sums of the buses' GenSum and LoadSum) and, for
// every bus i and every branch of Bus::Branches, the power sent from bus i
// into the branch through its series element, y being the off-diagonal
// admittance seen from bus i (Yij at the from end, Yji at the to end):
//   S = conj(y) (Vi conj(Vk) - |Vi|^2)
// (for an untapped line S = Vi conj((Vi - Vk) / z); charging and end shunts
// are not part of S). Bus::Flows holds S per branch, in list order, and
// TotalLoss the sum of every flow: the series loss. Per unit. Returns true.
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
        const std::complex<double> vi =
            PolarToRect(std::complex<double>(bus->VoltMag, bus->VoltAngle));
        for (const Branch* branch : bus->Branches) {
            const bool fromEnd = i == branch->FromIndex;
            const std::complex<double> y = fromEnd ? branch->GetYij() : branch->GetYji();
            const Bus* far = Buses[fromEnd ? branch->ToIndex : branch->FromIndex];
            const std::complex<double> vk =
                PolarToRect(std::complex<double>(far->VoltMag, far->VoltAngle));
            const std::complex<double> s = std::conj(y) * (vi * std::conj(vk) - std::norm(vi));
            bus->Flows.push_back(s);
            TotalLoss += s;
        }
    }
    return true;
}
