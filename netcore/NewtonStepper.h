// The linear step of both network models' Newton-Raphson iterations, with
// the matrix, its factors and the Jacobian kept for read-back: one per
// network. Each step solves, within the system of all buses
// (MagnitudeRows::AllBuses, its pattern the same whatever the bus types, so
// that one analysis of the factors lasts a whole solution),
//   J [dtheta; dv] = mismatch
// for the corrections of the angles of buses 1 .. n-1 (rows 0 .. n-2) and
// the magnitudes of every bus i (row n-2+i; 0 where the magnitude is held).
// The Jacobian of the last step, or the one a model kept itself, is read
// back in the layout of the mismatch vector.
#ifndef OHMIX_NETCORE_NEWTONSTEPPER_H
#define OHMIX_NETCORE_NEWTONSTEPPER_H

#include "BusCouplings.h"
#include "JacobianEntries.h"

#include <JacobianLU.h>
#include <SparseMatrix.h>

#include <algorithm>
#include <cassert>
#include <memory>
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
    for (int j = 0; j < static_cast<int>(unknown.size()); ++j) {
        assert(unknown[j] >= 1 && unknown[j] < n);
        index[angles + unknown[j] - 1] = angles + j;
    }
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

class NewtonStepper {
public:
    // A new solution: the factors analyse the pattern afresh.
    void BeginSolution() { lu_ = std::make_unique<JacobianLU>(); }

    // rows := the mismatch (mismatch(r): entry r of the mismatch vector, the
    // Q entries those of the buses of unknown) in the layout of the system
    // of all buses, then its corrections; J at the couplings' voltages, with
    // injection(i) the injection of bus i, assembled in the storage of the
    // last one kept and kept in its place, also when singular. False, rows
    // then the mismatch, when J is singular.
    template <class InjectionOf, class MismatchOf>
    bool Step(const BusCouplings& couplings, const std::vector<int>& unknown, InjectionOf injection,
              MismatchOf mismatch, std::vector<double>& rows)
    {
        assert(lu_ && "BeginSolution before the first step");
        const int n = couplings.Size();
        MismatchOfAllBuses(n, unknown, mismatch, rows);
        AssembleJacobian(couplings, MagnitudeLayout(n, unknown, MagnitudeRows::AllBuses), injection,
                         kept_);
        keptIndex_ = MismatchLayoutOfAllBuses(n, unknown);
        keptSize_ = std::max(n - 1, 0) + static_cast<int>(unknown.size());
        unread_ = true;
        lu_->Factor(kept_);
        if (lu_->Singular())
            return false;
        lu_->Solve(rows, 1);
        return true;
    }

    // Keeps jacobian, in the layout of the mismatch vector, for read-back.
    void Keep(SparseMatrix jacobian);

    // Whether a Jacobian is kept and not read back yet, and its size as read.
    bool Unread() const { return unread_; }
    int KeptSize() const { return keptSize_; }

    // Calls write(row, column, value) for the entries of the kept Jacobian
    // in their order, in the layout of the mismatch vector: written into a
    // zeroed dense matrix of KeptSize() they give it. Then its entries go.
    template <class Write>
    void ReadBack(Write write)
    {
        assert(unread_);
        WriteKeptEntries(kept_, keptIndex_, write);
        kept_ = SparseMatrix(0);
        unread_ = false;
    }

private:
    // write(index[r], index[c], value) for the Sets of jacobian in their
    // order, those that index leaves out (-1) skipped; an empty index: as
    // they stand.
    template <class Write>
    static void WriteKeptEntries(const SparseMatrix& jacobian, const std::vector<int>& index, Write write)
    {
        if (index.empty()) {
            jacobian.ForEachEntry(write);
            return;
        }
        jacobian.ForEachEntry([&](int r, int c, double value) {
            if (index[r] >= 0 && index[c] >= 0)
                write(index[r], index[c], value);
        });
    }

    std::unique_ptr<JacobianLU> lu_;
    SparseMatrix kept_{0};
    std::vector<int> keptIndex_; // row and column r of kept_ is read back as keptIndex_[r]; empty: r
    int keptSize_ = 0;
    bool unread_ = false;
};

#endif
