#include "BusIsolation.h"

#include "Branch.h"

bool Isolated(const Bus& bus)
{
    for (const Branch* branch : bus.Branches)
        if (branch->GetStatus() != 0 && branch->FromIndex != branch->ToIndex)
            return false;
    return true;
}

std::vector<char> IsolatedBuses(const std::vector<Bus*>& buses)
{
    std::vector<char> isolated(buses.size(), 0);
    for (std::size_t i = 1; i < buses.size(); ++i)
        isolated[i] = Isolated(*buses[i]);
    return isolated;
}
