/*
 * Builds a net's BusCouplings from Y, bus by bus: its diagonal entry and isolation flag, then each
 * neighbour's off-diagonal entry. RefreshCouplings later copies in the working voltages and
 * refreshes the angles.
 */
#include "NetCouplings.h"

#include "BusIsolation.h"
#include "Net.h"

BusCouplings CouplingsOf(const Net& net)
{
    BusCouplings couplings;
    const std::vector<Bus*>& buses = net.Buses;
    const std::vector<char> isolatedBuses = IsolatedBuses(buses);
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const int row = static_cast<int>(i);
        couplings.AddBus(net.Y.At(row, row), isolatedBuses[i]);
        for (const Bus* neighbour : buses[i]->Neighbours)
            couplings.AddNeighbour(neighbour->Index, net.Y.At(row, neighbour->Index));
    }
    couplings.Complete();
    return couplings;
}

void RefreshCouplings(BusCouplings& couplings, const Net& net)
{
    // Coupling index i is taken as bus index i, so couplings should come from CouplingsOf of this
    // same net.
    for (int i = 0; i < couplings.Size(); ++i) {
        couplings.v[i] = net.Buses[i]->VoltMag;
        couplings.theta[i] = net.Buses[i]->VoltAngle;
    }
    couplings.RefreshAngles();
}
