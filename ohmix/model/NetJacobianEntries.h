// The power-flow Jacobian of the network (JacobianEntries.h) at the working
// voltages, with the injections, NumPQ and PQIndx of the last DelPQ; Y must
// be built. Its magnitude rows are those of PQIndx, in that order, or with
// MagnitudeRows::AllBuses those of every bus, a PV bus (working type 2)
// holding its magnitude.
#ifndef OHMIX_MODEL_NETJACOBIANENTRIES_H
#define OHMIX_MODEL_NETJACOBIANENTRIES_H

#include "Net.h"
#include "NetCouplings.h"

#include <JacobianEntries.h>
#include <SparseMatrix.h>

#include <complex>

// ForEachJacobianEntry(net, put, rows) and AssembleJacobian(net, rows)
// gather the couplings for the call (JacobianEntries.h).
//
// couplings: gathered from net and refreshed at its working voltages, as
// the Newton-Raphson iterations keep them.
template <class Put>
void ForEachJacobianEntry(const Net& net, const BusCouplings& couplings, Put put,
                          MagnitudeRows rows = MagnitudeRows::PQBuses)
{
    ForEachJacobianEntry(
        couplings, MagnitudeLayout(couplings.Size(), net.PQIndx, rows),
        [&net](int i) { return net.Buses[i]->Injection; }, put);
}

// jacobian := the entries of ForEachJacobianEntry, in their order; the room
// jacobian holds for entries is kept.
inline void AssembleJacobian(const Net& net, const BusCouplings& couplings, MagnitudeRows rows,
                             SparseMatrix& jacobian)
{
    AssembleJacobian(
        couplings, MagnitudeLayout(couplings.Size(), net.PQIndx, rows),
        [&net](int i) { return net.Buses[i]->Injection; }, jacobian);
}

#endif
