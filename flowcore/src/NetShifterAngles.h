// The phase shifts of flowcore's branches as their records give them.
#ifndef FLOWCORE_NETSHIFTERANGLES_H
#define FLOWCORE_NETSHIFTERANGLES_H

#include <flowcore/Branch.h>

#include <vector>

// Each branch's own phase shift, its record's ANGLE in radians (before any
// shifter turns it: Net::BranchAngles).
std::vector<double> RecordShifts(const std::vector<Branch>& branches);

#endif
