// The bus couplings (BusCouplings.h) of the network: gathered from its
// buses, their Neighbours and Y (which must be built), refreshed at the
// working voltages. The isolated buses are BusIsolation.h's.
#ifndef OHMIX_MODEL_NETCOUPLINGS_H
#define OHMIX_MODEL_NETCOUPLINGS_H

#include <BusCouplings.h>

class Net;

BusCouplings CouplingsOf(const Net& net);
void RefreshCouplings(BusCouplings& couplings, const Net& net);

#endif
