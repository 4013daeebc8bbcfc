// The network model as the shared DC model takes it (DCNetwork.h).
#ifndef OHMIX_MODEL_NETDCMODEL_H
#define OHMIX_MODEL_NETDCMODEL_H

#include "Net.h"

#include <DCNetwork.h>

// Branches in BranchMap key order, each with its reactance, ratio and phase
// shift; a bus's shunt conductance is the real part of its fixed shunt.
DCNetwork DCModelOf(const Net& net);

#endif
