#ifndef OHMIX_SPARSE_COMPRESSEDCOLUMNS_H
#define OHMIX_SPARSE_COMPRESSEDCOLUMNS_H

#include "SparseMatrix.h"

#include <vector>

// The entries of the last SparseMatrix taken, compressed by column for a
// factorisation. A matrix set at the positions of the last one, in the same
// order, as the Jacobians of successive Newton-Raphson iterations are, is
// not compressed again: its values go straight to their slots.
class CompressedColumns {
public:
    // Takes a's values; true when its compressed pattern is the last one's.
    bool Take(const SparseMatrix& a)
    {
        if (taken_ && a.SetsLandOn(start_, rows_, places_)) {
            a.Scatter(places_, values_);
            return true;
        }
        std::vector<int> start, rows;
        a.Compress(start, rows, values_, places_);
        const bool samePattern = taken_ && start == start_ && rows == rows_;
        taken_ = true;
        if (!samePattern) {
            start_.swap(start);
            rows_.swap(rows);
        }
        return samePattern;
    }

    // Column j's entries: Rows()[Start()[j] .. Start()[j + 1]) ascending, Values() alike.
    const std::vector<int>& Start() const { return start_; }
    const std::vector<int>& Rows() const { return rows_; }
    std::vector<double>& Values() { return values_; }

private:
    bool taken_ = false;
    std::vector<int> places_; // where each Set of the last matrix lands in values_
    std::vector<int> start_, rows_;
    std::vector<double> values_;
};

#endif
