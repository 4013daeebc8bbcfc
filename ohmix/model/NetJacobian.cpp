// Jacobian of the bus injections of the last DelPQ, in polar coordinates:
// assembled by its entries, filled densely when read.

#include "Net.h"

#include "DenseSize.h"
#include "NetJacobianEntries.h"

#include <HeldJacobian.h>
#include <NewtonStep.h>

#include <algorithm>
#include <utility>

// Jac = d(P, Q) / d(theta, V) at the working voltages, square of size
// (n-1) + NumPQ, with the layout and entries of ForEachJacobianEntry
// (JacobianEntries.h); every other element is 0. Builds G and B first when
// they are not built. False when the dense matrix cannot be held.
bool Net::MakeJac()
{
    if (!GBMade)
        MakeGB();
    HoldJac(AssembleJacobian(*this));
    return GetJac().num_rows() == PendingJacSize;
}

void Net::HoldJac(SparseMatrix jacobian)
{
    Jac.newsize(0, 0); // stale from now on; let it go before a new one is filled
    PendingJacSize = jacobian.Size();
    PendingJacIndex.clear();
    PendingJac = std::make_unique<SparseMatrix>(std::move(jacobian));
}

void Net::HoldJacOfAllBuses(SparseMatrix jacobian)
{
    const int angles = std::max(static_cast<int>(Buses.size()) - 1, 0);
    HoldJac(std::move(jacobian));
    PendingJacSize = angles + static_cast<int>(PQIndx.size());
    PendingJacIndex = MismatchLayoutOfAllBuses(static_cast<int>(Buses.size()), PQIndx);
}

SparseMatrix Net::TakeHeldJac()
{
    SparseMatrix held(0);
    if (PendingJac) {
        held = std::move(*PendingJac);
        PendingJac.reset();
    }
    return held;
}

// The held entries written in their order into a zeroed dense matrix, as the
// dense assembly wrote them; then only the dense matrix is kept.
const TNT::Matrix<double>& Net::GetJac() const
{
    if (PendingJac && DenseSizeFits(PendingJacSize, PendingJacSize)) {
        Jac.newsize(PendingJacSize, PendingJacSize);
        Jac = 0.0;
        WriteHeldEntries(*PendingJac, PendingJacIndex,
                         [this](int r, int c, double value) { Jac[r][c] = value; });
        PendingJac.reset();
    }
    return Jac;
}
