#include "DCModel.h"

#include <flowcore/Net.h>

#include "NetInternals.h"

#include <flowcore/Conversions.h>

std::vector<double> RecordShifts(const std::vector<Branch>& branches)
{
    std::vector<double> shifts;
    shifts.reserve(branches.size());
    for (const Branch& branch : branches)
        shifts.push_back(DegToRad(branch.ANGLE()));
    return shifts;
}

DCNetwork MakeDCNetwork(const std::vector<Bus>& buses, const std::vector<Branch>& branches,
                        const std::vector<double>& shifts)
{
    std::vector<DCBranch> dc;
    dc.reserve(branches.size());
    for (std::size_t k = 0; k < branches.size(); ++k) {
        const Branch& branch = branches[k];
        dc.push_back({branch.FromIndex, branch.ToIndex, branch.X(), branch.RATIO(), shifts[k],
                      branch.Status != 0});
    }
    std::vector<double> shuntG;
    shuntG.reserve(buses.size());
    for (const Bus& bus : buses)
        shuntG.push_back(bus.GL() / bus.MVABase);
    return DCNetwork(static_cast<int>(buses.size()), std::move(dc), std::move(shuntG));
}

DCNetwork Net::Internals::DCModel(const Net& net)
{
    return MakeDCNetwork(net.Buses_, net.Branches_, net.BranchAngles());
}
