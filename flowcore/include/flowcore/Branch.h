#ifndef FLOWCORE_BRANCH_H
#define FLOWCORE_BRANCH_H

#include <rawcase/PTIBranch.h>

#include <flowcore/CostCurve.h>

// A line or transformer of a Net: its raw record plus its bus indices.
class Branch : public PTIBranch {
public:
    // FromIndex = ToIndex = -1, Status = ST, default curve.
    explicit Branch(const PTIBranch& record);
    Branch(const Branch& other);
    Branch& operator=(const Branch& other);
    virtual ~Branch();

    int FromIndex;    // internal index of bus I
    int ToIndex;      // internal index of bus J
    int Status;       // working status, non-zero in service
    CostCurve Cost;   // not filled by any reader
};

#endif
