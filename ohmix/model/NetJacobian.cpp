// Jacobian of the bus injections of the last DelPQ, in polar coordinates:
// assembled by its entries, filled densely when read.

#include "Net.h"

#include "DenseSize.h"
#include "NetJacobianEntries.h"

#include <NewtonStepper.h>

// Jac = d(P, Q) / d(theta, V) at the working voltages, square of size
// (n-1) + NumPQ, with the layout and entries of ForEachJacobianEntry
// (JacobianEntries.h); every other element is 0. Builds G and B first when
// they are not built. False when the dense matrix cannot be held.
bool Net::MakeJac()
{
    if (!GBMade)
        MakeGB();
    Jac.newsize(0, 0); // stale from now on; let it go before a new one is filled
    Newton->Keep(AssembleJacobian(*this));
    return GetJac().num_rows() == Newton->KeptSize();
}

// The kept entries written in their order into a zeroed dense matrix, as the
// dense assembly wrote them; then only the dense matrix is kept.
const TNT::Matrix<double>& Net::GetJac() const
{
    const int size = Newton->KeptSize();
    if (Newton->Unread() && DenseSizeFits(size, size)) {
        Jac.newsize(size, size);
        Jac = 0.0;
        Newton->ReadBack([this](int r, int c, double value) { Jac[r][c] = value; });
    }
    return Jac;
}
