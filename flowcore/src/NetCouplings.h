// The bus couplings (BusCouplings.h) of the network: gathered from its
// buses, their Neighbours and Y (none of which may change while they are
// kept), refreshed at its voltages. For the mismatches the network's own
// couplings also hold the loads of buses 1 .. n-1 (NetInternals.h).
#ifndef FLOWCORE_NETCOUPLINGS_H
#define FLOWCORE_NETCOUPLINGS_H

#include <BusCouplings.h>

class Net;

BusCouplings CouplingsOf(const Net& net);
void RefreshCouplings(BusCouplings& couplings, const Net& net);

#endif
