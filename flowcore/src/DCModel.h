// flowcore's network as the shared DC model takes it (DCNetwork.h).
#ifndef FLOWCORE_DCMODEL_H
#define FLOWCORE_DCMODEL_H

#include <flowcore/Branch.h>
#include <flowcore/Bus.h>

#include <DCNetwork.h>

#include <vector>

// Each branch's own phase shift, its record's ANGLE in radians.
std::vector<double> RecordShifts(const std::vector<Branch>& branches);

// The DC model of buses and branches, shifts[k] the phase shift of branch k
// (radians); a bus's shunt conductance is its record's GL over its MVABase.
DCNetwork MakeDCNetwork(const std::vector<Bus>& buses, const std::vector<Branch>& branches,
                        const std::vector<double>& shifts);

#endif
