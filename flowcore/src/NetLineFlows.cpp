#include <flowcore/Net.h>

#include "BusDispatch.h"

#include <cstdlib>

namespace {

using Complex = std::complex<double>;

// Voltage held as (magnitude, angle), turned back by phi, in rectangular form.
Complex TurnedBack(const Complex& held, double phi)
{
    return PolarToRect(Complex(held.real(), held.imag() - phi));
}

}  // namespace

// Flows: for every bus k and attached branch to bus m, the power leaving k
//   S = Vk conj(y (Vk - Vm)),  y = 1/(R + jX)
// (series admittance only; a phase shifter I -> J turns bus I's voltage back
// by its angle). A branch out of service carries 0. TotGen and TotLoad sum
// GenSum and the bus loads; TotalLoss sums every flow entry.
bool Net::LineFlows()
{
    TotGen_ = 0.0;
    TotLoad_ = 0.0;
    TotalLoss_ = 0.0;
    for (Bus& bus : Buses_) {
        TotGen_ += bus.GenSum;
        TotLoad_ += bus.SumLoads();
    }
    for (int k = 0; k < static_cast<int>(Buses_.size()); ++k) {
        Bus& bus = Buses_[k];
        bus.Flows.clear();
        for (const Branch* branch : bus.BranchPtrs) {
            if (branch->Status == 0) {
                bus.Flows.emplace_back(0.0, 0.0);
                continue;
            }
            const int m = branch->FromIndex == k ? branch->ToIndex : branch->FromIndex;
            const Bus& far = Buses_[m];
            Complex Vk = PolarToRect(bus.V);
            Complex Vm = PolarToRect(far.V);
            const int numberK = std::abs(bus.I());
            const int numberM = std::abs(far.I());
            for (std::size_t p = 0; p < PhaseShifters_.size(); ++p) {
                const int psI = std::abs(PhaseShifters_[p].I());
                const int psJ = std::abs(PhaseShifters_[p].J());
                if (psI == numberK && psJ == numberM)
                    Vk = TurnedBack(bus.V, PSAngles_[p]);
                else if (psI == numberM && psJ == numberK)
                    Vm = TurnedBack(far.V, PSAngles_[p]);
            }
            const Complex y = 1.0 / Complex(branch->R(), branch->X());
            const Complex S = Vk * std::conj(y * (Vk - Vm));
            TotalLoss_ += S;
            bus.Flows.push_back(S);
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
