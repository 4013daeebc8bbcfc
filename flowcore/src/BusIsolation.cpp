#include "BusIsolation.h"

#include <flowcore/Branch.h>

bool Isolated(const Bus& bus)
{
    for (const Branch* branch : bus.BranchPtrs)
        if (branch->Status != 0 && branch->FromIndex != branch->ToIndex)
            return false;
    return true;
}
