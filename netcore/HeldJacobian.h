// The Jacobian a network model holds after an assembly or a Newton-Raphson
// iteration, read back in the layout of the mismatch vector.
#ifndef OHMIX_NETCORE_HELDJACOBIAN_H
#define OHMIX_NETCORE_HELDJACOBIAN_H

#include <SparseMatrix.h>

#include <algorithm>
#include <vector>

// Row and column r of the system of all buses (NewtonStep.h) -> the same in
// the mismatch's layout, -1 for the magnitude of a bus not in unknown (the
// buses of the mismatch's Q entries, in order).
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
