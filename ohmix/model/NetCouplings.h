// The bus couplings (BusCouplings.h) of the network: gathered from its
// buses, their Neighbours and Y (which must be built), refreshed at the
// working voltages. The isolated buses are BusIsolation.h's.
#ifndef OHMIX_MODEL_NETCOUPLINGS_H
#define OHMIX_MODEL_NETCOUPLINGS_H

#include <BusCouplings.h>

class Net;

template <>
BusCouplings::BusCouplings(const Net& net);
template <>
void BusCouplings::Refresh(const Net& net);

#endif
