// The Jacobian a network model holds after an assembly or a Newton-Raphson
// iteration, read back in the layout of the mismatch vector: one of the
// system of all buses through the index MismatchLayoutOfAllBuses gives
// (NewtonStep.h).
#ifndef OHMIX_NETCORE_HELDJACOBIAN_H
#define OHMIX_NETCORE_HELDJACOBIAN_H

#include <SparseMatrix.h>

#include <vector>

// Calls write(row, column, value) for the Sets of held in their order, the
// positions taken through index (empty: as they stand), those that index
// leaves out skipped: written into a zeroed dense matrix they give it.
template <class Write>
void WriteHeldEntries(const SparseMatrix& held, const std::vector<int>& index, Write write)
{
    if (index.empty()) {
        held.ForEachEntry(write);
        return;
    }
    held.ForEachEntry([&](int r, int c, double value) {
        if (index[r] >= 0 && index[c] >= 0)
            write(index[r], index[c], value);
    });
}

#endif
