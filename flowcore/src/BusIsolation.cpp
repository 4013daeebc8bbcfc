/*
 * Decides isolation, counting any branch with nonzero Status as in service.
 */
#include "BusIsolation.h"

#include <flowcore/Branch.h>

#include <BusIsolationRule.h>

bool Isolated(const Bus& bus)
{
    return IsolatedBy(bus.BranchPtrs, [](const Branch& branch) { return branch.Status != 0; });
}
