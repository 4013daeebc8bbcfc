// The bus couplings (BusCouplings.h) of the network: gathered from its
// buses, their Neighbours and Y (none of which may change while they are
// kept), refreshed at its voltages; for the mismatches, the loads of buses
// 1 .. n-1 (Bus::SumLoads; 0 for the swing bus).
#ifndef FLOWCORE_NETCOUPLINGS_H
#define FLOWCORE_NETCOUPLINGS_H

#include <BusCouplings.h>

class Net;

template <>
BusCouplings::BusCouplings(const Net& net);
template <>
void BusCouplings::Refresh(const Net& net);

// couplings.loads := the loads of net's buses.
void GatherLoads(BusCouplings& couplings, Net& net);

#endif
