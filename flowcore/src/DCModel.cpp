/*
 * Builds the shared DC model from the bus and branch records, and turns that model's status into a
 * line for the host. ReportDCStatus passes a solved status through and otherwise reports the
 * message that DCStatusMessage builds, which names the branch by its record.
 */
#include "DCModel.h"

#include <flowcore/Net.h>
#include <flowcore/NetError.h>

#include "NetInternals.h"

#include <cstdlib>

DCNetwork MakeDCNetwork(const std::vector<Bus>& buses, const std::vector<Branch>& branches,
                        const std::vector<double>& shifts)
{
    std::vector<DCBranch> dc;
    dc.reserve(branches.size());
    for (std::size_t k = 0; k < branches.size(); ++k) {
        const Branch& branch = branches[k];
        // A branch counts as in service where its Status is nonzero; shifts is read at every
        // branch index, so it must be at least as long as branches.
        dc.push_back({branch.FromIndex, branch.ToIndex, branch.X(), branch.RATIO(), shifts[k],
                      branch.Status != 0});
    }
    std::vector<double> shuntG;
    shuntG.reserve(buses.size());
    for (const Bus& bus : buses)
        shuntG.push_back(bus.GL() / bus.MVABase);
    return DCNetwork(static_cast<int>(buses.size()), std::move(dc), std::move(shuntG));
}

std::string DCStatusMessage(const std::vector<Branch>& branches, const DCStatus& status)
{
    // A status whose branch index is negative or past the records gets zeros and an empty circuit.
    if (status.branch < 0 || status.branch >= static_cast<int>(branches.size()))
        return DCStatusText(status, 0, 0, "");
    const Branch& branch = branches[status.branch];
    return DCStatusText(status, std::abs(branch.I()), std::abs(branch.J()), branch.CKT());
}

bool ReportDCStatus(const std::vector<Branch>& branches, const DCStatus& status)
{
    if (status.Solved())
        return true;
    NetError(__FILE__, __LINE__, DCStatusMessage(branches, status));
    return false;
}

DCNetwork Net::Internals::DCModel(const Net& net)
{
    // The phase shifts come from the net's BranchAngles.
    return MakeDCNetwork(net.Buses_, net.Branches_, net.BranchAngles());
}
