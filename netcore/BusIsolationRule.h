// The one rule of both network models for an isolated bus: no branch in
// service joins it to another bus (it has no branches, or they are all out
// of service or lead back to itself). No power can reach it, so the AC power
// flows leave it out of the solve.
#ifndef OHMIX_NETCORE_BUSISOLATIONRULE_H
#define OHMIX_NETCORE_BUSISOLATIONRULE_H

// branches: the bus's branches as pointers to records with FromIndex and
// ToIndex; inService(branch) tells whether one is in service.
template <class BranchPointers, class InService>
bool IsolatedBy(const BranchPointers& branches, InService inService)
{
    for (const auto* branch : branches)
        if (inService(*branch) && branch->FromIndex != branch->ToIndex)
            return false;
    return true;
}

#endif
