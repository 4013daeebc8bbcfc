/*
 * Translates a Net into the shared DC model's inputs and turns a DC status into text. Branch k of
 * the DCNetwork is the k-th entry of BranchMap, and DCStatusMessage relies on that order to name
 * the failing branch's record.
 */
#include "NetDCModel.h"

#include <iterator>
#include <utility>
#include <vector>

DCNetwork DCModelOf(const Net& net)
{
    std::vector<DCBranch> branches;
    branches.reserve(net.BranchMap.size());
    for (const auto& entry : net.BranchMap) {
        const Branch* branch = entry.second;
        branches.push_back({branch->FromIndex, branch->ToIndex, branch->GetReactance(), branch->GetRatio(),
                            branch->GetPhaseShift(), branch->GetStatus() != 0});
    }
    std::vector<double> shuntG;
    shuntG.reserve(net.Buses.size());
    for (const Bus* bus : net.Buses)
        shuntG.push_back(bus->GetShunt().real());
    return DCNetwork(static_cast<int>(net.Buses.size()), std::move(branches), std::move(shuntG));
}

std::string DCStatusMessage(const Net& net, const DCStatus& status)
{
    // A status naming no branch, or an index outside BranchMap, is reported with bus numbers 0 and
    // an empty circuit.
    if (status.branch < 0 || status.branch >= static_cast<int>(net.BranchMap.size()))
        return DCStatusText(status, 0, 0, "");
    const Branch* branch = std::next(net.BranchMap.begin(), status.branch)->second;
    return DCStatusText(status, branch->GetFromBus(), branch->GetToBus(), branch->GetCircuit());
}
