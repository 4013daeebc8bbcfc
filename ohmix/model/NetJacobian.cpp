// Dense Jacobian of the bus injections of the last DelPQ, in polar coordinates.

#include "Net.h"

#include "JacobianEntries.h"

#include <algorithm>

// Jac = d(P, Q) / d(theta, V) at the working voltages, square of size
// (n-1) + NumPQ, with the layout and entries of ForEachJacobianEntry
// (JacobianEntries.h); every other element is 0. Builds G and B first when
// they are not built. Returns true.
bool Net::MakeJac()
{
    if (!GBMade)
        MakeGB();
    const int size = std::max(static_cast<int>(Buses.size()) - 1, 0) + NumPQ;
    Jac.newsize(size, size); // in place: no second copy of a large matrix
    Jac = 0.0;
    ForEachJacobianEntry(*this, [this](int r, int c, double value) { Jac[r][c] = value; });
    return true;
}
