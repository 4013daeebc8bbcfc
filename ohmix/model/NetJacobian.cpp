// Jacobian of the bus injections of the last DelPQ, in polar coordinates:
// assembled by its entries, filled densely when read.

#include "Net.h"

#include "JacobianEntries.h"

#include <algorithm>
#include <utility>

// Jac = d(P, Q) / d(theta, V) at the working voltages, square of size
// (n-1) + NumPQ, with the layout and entries of ForEachJacobianEntry
// (JacobianEntries.h); every other element is 0. Builds G and B first when
// they are not built. Returns true.
bool Net::MakeJac()
{
    if (!GBMade)
        MakeGB();
    const int size = std::max(static_cast<int>(Buses.size()) - 1, 0) + NumPQ;
    HoldJac(AssembleJacobian(*this, size));
    GetJac();
    return true;
}

void Net::HoldJac(SparseMatrix jacobian)
{
    Jac.newsize(0, 0); // stale from now on; let it go before a new one is filled
    PendingJac = std::make_unique<SparseMatrix>(std::move(jacobian));
}

// The held entries written in their order into a zeroed dense matrix, as the
// dense assembly wrote them; then only the dense matrix is kept.
const TNT::Matrix<double>& Net::GetJac() const
{
    if (PendingJac) {
        const int size = PendingJac->Size();
        Jac.newsize(size, size);
        Jac = 0.0;
        PendingJac->ForEachEntry([this](int r, int c, double value) { Jac[r][c] = value; });
        PendingJac.reset();
    }
    return Jac;
}
