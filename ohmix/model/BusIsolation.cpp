#include "BusIsolation.h"

#include "Branch.h"

bool Isolated(const Bus& bus)
{
    for (const Branch* branch : bus.Branches)
        if (branch->GetStatus() != 0 && branch->FromIndex != branch->ToIndex)
            return false;
    return true;
}
