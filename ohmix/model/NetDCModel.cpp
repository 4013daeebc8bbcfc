#include "NetDCModel.h"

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
