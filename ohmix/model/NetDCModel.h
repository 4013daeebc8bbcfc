// The network model as the shared DC model takes it (DCNetwork.h).
#ifndef OHMIX_MODEL_NETDCMODEL_H
#define OHMIX_MODEL_NETDCMODEL_H

#include "Net.h"

#include <DCNetwork.h>
#include <DCStatus.h>

#include <string>

// Branches in BranchMap key order, each with its reactance, ratio and phase
// shift; a bus's shunt conductance is the real part of its fixed shunt.
DCNetwork DCModelOf(const Net& net);

// DCStatusText of a study of DCModelOf(net), naming its branch by its
// record: from bus, to bus, circuit.
std::string DCStatusMessage(const Net& net, const DCStatus& status);

#endif
