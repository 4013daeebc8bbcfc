/*
 * Applies the isolation rule to a bus's branches, counting a branch as a connection only while its
 * status is nonzero.
 */
#include "BusIsolation.h"

#include "Branch.h"

#include <BusIsolationRule.h>

bool Isolated(const Bus& bus)
{
    return IsolatedBy(bus.Branches, [](const Branch& branch) { return branch.GetStatus() != 0; });
}

std::vector<char> IsolatedBuses(const std::vector<Bus*>& buses)
{
    std::vector<char> isolated(buses.size(), 0);
    for (std::size_t i = 1; i < buses.size(); ++i)
        isolated[i] = Isolated(*buses[i]);
    return isolated;
}
