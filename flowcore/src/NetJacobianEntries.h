// The polar power-flow Jacobian of the network (JacobianEntries.h) after
// DelPQ (the injections, JacIndx and NumPQ as it left them): row r belongs
// to mismatch entry r, column c to the unknown JacIndx[c] names (angle for
// c < n - 1, magnitude after). With MagnitudeRows::AllBuses every bus has a
// magnitude row, a type-2 bus holding its magnitude.
#ifndef FLOWCORE_NETJACOBIANENTRIES_H
#define FLOWCORE_NETJACOBIANENTRIES_H

#include <flowcore/Net.h>

#include <JacobianEntries.h>
#include <SparseMatrix.h>

#include "NetCouplings.h"

#include <algorithm>
#include <vector>

// The buses of JacIndx's magnitude entries, in order; after DelPQ, which
// lists the angles of buses 1 .. n-1 first.
inline std::vector<int> MagnitudeBuses(const Net& net)
{
    const std::vector<int>& indx = net.JacIndx();
    const int angles = std::max(static_cast<int>(net.Buses().size()) - 1, 0);
    return std::vector<int>(indx.begin() + angles, indx.end());
}

inline MagnitudeLayout JacobianLayout(const Net& net, MagnitudeRows rows)
{
    return MagnitudeLayout(static_cast<int>(net.Buses().size()), MagnitudeBuses(net), rows);
}

// ForEachJacobianEntry(net, put, rows) and AssembleJacobian(net, rows)
// gather the couplings for the call (JacobianEntries.h).
//
// couplings: gathered from net and refreshed at its voltages, as the
// Newton-Raphson iterations keep them.
template <class Put>
void ForEachJacobianEntry(const Net& net, const BusCouplings& couplings, Put put,
                          MagnitudeRows rows = MagnitudeRows::PQBuses)
{
    ForEachJacobianEntry(
        couplings, JacobianLayout(net, rows), [&net](int i) { return net.Buses()[i].Inj; }, put);
}

// jacobian := the entries of ForEachJacobianEntry, in their order; the room
// jacobian holds for entries is kept.
inline void AssembleJacobian(const Net& net, const BusCouplings& couplings, MagnitudeRows rows,
                             SparseMatrix& jacobian)
{
    AssembleJacobian(
        couplings, JacobianLayout(net, rows), [&net](int i) { return net.Buses()[i].Inj; },
        jacobian);
}

#endif
