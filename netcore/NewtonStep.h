// One Newton-Raphson iteration's linear step, as both network models take
// it: within the system of all buses (MagnitudeRows::AllBuses, its pattern
// the same whatever the bus types, so that one analysis of the factors lasts
// a whole solution) solve
//   J [dtheta; dv] = mismatch
// for the corrections of the angles of buses 1 .. n-1 (rows 0 .. n-2) and
// the magnitudes of every bus i (row n-2+i; 0 where the magnitude is held).
#ifndef OHMIX_NETCORE_NEWTONSTEP_H
#define OHMIX_NETCORE_NEWTONSTEP_H

#include "BusCouplings.h"
#include "JacobianEntries.h"

#include <JacobianLU.h>
#include <SparseMatrix.h>

#include <algorithm>
#include <vector>

// Row and column r of the system of all buses -> the same in the mismatch's
// layout, -1 for the magnitude of a bus not in unknown (the buses of the
// mismatch's Q entries, in order).
inline std::vector<int> MismatchLayoutOfAllBuses(int n, const std::vector<int>& unknown)
{
    const int angles = std::max(n - 1, 0);
    std::vector<int> index(2 * static_cast<std::size_t>(angles), -1);
    for (int r = 0; r < angles; ++r)
        index[r] = r;
    for (int j = 0; j < static_cast<int>(unknown.size()); ++j)
        index[angles + unknown[j] - 1] = angles + j;
    return index;
}

// rows := the mismatch vector in the layout of the system of all buses: P
// of buses 1 .. n-1, then the Q of each bus of unknown in that bus's row; 0
// in the others. mismatch(r) is entry r of the mismatch vector.
template <class MismatchOf>
void MismatchOfAllBuses(int n, const std::vector<int>& unknown, MismatchOf mismatch,
                        std::vector<double>& rows)
{
    const std::vector<int> index = MismatchLayoutOfAllBuses(n, unknown);
    rows.assign(index.size(), 0.0);
    for (std::size_t r = 0; r < index.size(); ++r)
        if (index[r] >= 0)
            rows[r] = mismatch(index[r]);
}

// jacobian := J at the couplings' voltages with injection(i) the injection
// of bus i (JacobianEntries.h), in jacobian's storage; lu := its factors;
// rows, holding the mismatch in the layout above, := the corrections. False,
// rows then untouched, when J is singular.
template <class InjectionOf>
bool SolveNewtonStep(const BusCouplings& couplings, const std::vector<int>& unknown,
                     InjectionOf injection, SparseMatrix& jacobian, JacobianLU& lu,
                     std::vector<double>& rows)
{
    AssembleJacobian(couplings, MagnitudeLayout(couplings.Size(), unknown, MagnitudeRows::AllBuses),
                     injection, jacobian);
    lu.Factor(jacobian);
    if (lu.Singular())
        return false;
    lu.Solve(rows, 1);
    return true;
}

#endif
