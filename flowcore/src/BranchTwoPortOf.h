#ifndef FLOWCORE_BRANCHTWOPORTOF_H
#define FLOWCORE_BRANCHTWOPORTOF_H

#include <complex>

#include <BranchTwoPort.h>
#include <flowcore/Branch.h>

// The branch's pi model (BranchTwoPort.h) from its record, with the tap at
// angle (radians) in place of the record's ANGLE. Per unit.
BranchTwoPort TwoPortOf(const Branch& branch, double angle);

// The branch's charging and whole end shunt at one end (BranchTwoPort.h).
double EndCharging(const Branch& branch, bool fromEnd);
std::complex<double> EndShunt(const Branch& branch, bool fromEnd);

#endif
