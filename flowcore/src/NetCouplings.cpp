/*
 * Builds a network's bus couplings from Y: each bus's diagonal entry, whether it is isolated, and
 * one entry per neighbour, then completes them. GatherCouplings keeps such couplings with each
 * bus's summed load. RefreshCouplings loads present magnitudes and angles into couplings already
 * built.
 */
#include "NetCouplings.h"

#include <flowcore/Net.h>

#include "BusIsolation.h"
#include "NetInternals.h"

BusCouplings Net::Internals::Couplings(const Net& net)
{
    BusCouplings couplings;
    const std::vector<Bus>& buses = net.Buses();
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const int row = static_cast<int>(i);
        // The swing bus (index 0) is never marked isolated.
        couplings.AddBus(net.Y_.At(row, row), i > 0 && Isolated(buses[i]));
        for (const int k : buses[i].Neighbours)
            couplings.AddNeighbour(k, net.Y_.At(row, k));
    }
    couplings.Complete();
    return couplings;
}

void Net::Internals::GatherCouplings(Net& net)
{
    couplings = Couplings(net);
    std::vector<Bus>& buses = net.Buses();
    // The swing bus keeps load 0.
    couplings.loads.assign(buses.size(), 0.0);
    for (std::size_t i = 1; i < buses.size(); ++i)
        couplings.loads[i] = buses[i].SumLoads();
}

BusCouplings CouplingsOf(const Net& net)
{
    return Net::Internals::Couplings(net);
}

void RefreshCouplings(BusCouplings& couplings, const Net& net)
{
    const std::vector<Bus>& buses = net.Buses();
    // Buses are indexed by the couplings' size, so the couplings must come from this network with
    // its buses unchanged.
    for (int i = 0; i < couplings.Size(); ++i) {
        couplings.v[i] = buses[i].V.real();
        couplings.theta[i] = buses[i].V.imag();
    }
    couplings.RefreshAngles();
}
