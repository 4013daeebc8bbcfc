#include "NetCouplings.h"

#include "BusIsolation.h"
#include "Net.h"

template <>
BusCouplings::BusCouplings(const Net& net)
{
    const std::vector<Bus*>& buses = net.Buses;
    const std::vector<char> isolatedBuses = IsolatedBuses(buses);
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const int row = static_cast<int>(i);
        AddBus(net.Y.At(row, row), isolatedBuses[i]);
        for (const Bus* neighbour : buses[i]->Neighbours)
            AddNeighbour(neighbour->Index, net.Y.At(row, neighbour->Index));
    }
    Complete();
}

template <>
void BusCouplings::Refresh(const Net& net)
{
    for (int i = 0; i < Size(); ++i) {
        v[i] = net.Buses[i]->VoltMag;
        theta[i] = net.Buses[i]->VoltAngle;
    }
    RefreshAngles();
}
