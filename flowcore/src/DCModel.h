// flowcore's network as the shared DC model takes it (DCNetwork.h).
#ifndef FLOWCORE_DCMODEL_H
#define FLOWCORE_DCMODEL_H

#include <flowcore/Branch.h>
#include <flowcore/Bus.h>

#include <DCNetwork.h>
#include <DCStatus.h>

#include <string>
#include <vector>

// The DC model of buses and branches, shifts[k] the phase shift of branch k
// (radians); a bus's shunt conductance is its record's GL over its MVABase.
DCNetwork MakeDCNetwork(const std::vector<Bus>& buses, const std::vector<Branch>& branches,
                        const std::vector<double>& shifts);

// DCStatusText of a study of the DC model of branches, naming its branch by
// its record: |I|, |J|, CKT.
std::string DCStatusMessage(const std::vector<Branch>& branches, const DCStatus& status);

// False when status is not Solved, after NetError has told the host why.
bool ReportDCStatus(const std::vector<Branch>& branches, const DCStatus& status);

#endif
