#include "NetCouplings.h"

#include <flowcore/Net.h>

#include "BusIsolation.h"

template <>
BusCouplings::BusCouplings(const Net& net)
{
    const std::vector<Bus>& buses = net.Buses();
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const int row = static_cast<int>(i);
        AddBus(net.Y_.At(row, row), i > 0 && Isolated(buses[i]));
        for (const int k : buses[i].Neighbours)
            AddNeighbour(k, net.Y_.At(row, k));
    }
    Complete();
}

template <>
void BusCouplings::Refresh(const Net& net)
{
    const std::vector<Bus>& buses = net.Buses();
    for (int i = 0; i < Size(); ++i) {
        v[i] = buses[i].V.real();
        theta[i] = buses[i].V.imag();
    }
    RefreshAngles();
}

void GatherLoads(BusCouplings& couplings, Net& net)
{
    std::vector<Bus>& buses = net.Buses();
    couplings.loads.assign(buses.size(), 0.0);
    for (std::size_t i = 1; i < buses.size(); ++i)
        couplings.loads[i] = buses[i].SumLoads();
}
