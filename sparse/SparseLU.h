#ifndef OHMIX_SPARSE_SPARSELU_H
#define OHMIX_SPARSE_SPARSELU_H

#include "CompressedColumns.h"
#include "GuardedKLU.h"
#include "SparseMatrix.h"

#include <algorithm>
#include <vector>

// LU factorisation P A Q = L U of a square sparse matrix by KLU (AMD
// ordering, partial pivoting; GuardedKLU), for the network models' linear
// systems: the Newton-Raphson corrections and the reduced susceptance matrix
// of the DC studies.
//
// The matrix counts as singular when the factorisation meets a pivot that is
// exactly zero, whether structurally (a row or column without entries, or a
// structure of deficient rank) or numerically. A singular factorisation
// solves nothing.
class SparseLU {
public:
    // Nothing factored yet: Size() 0, not singular.
    SparseLU() = default;

    // Factors a at once; see Singular().
    explicit SparseLU(const SparseMatrix& a) { Factor(a); }

    // Factors a, replacing the factorisation held. When a has the size and
    // the pattern of entries of the last matrix, as the Jacobians of
    // successive Newton-Raphson iterations do, the symbolic analysis (the
    // ordering) is kept, and so is the pivot sequence of the last regular
    // factorisation while GuardedKLU accepts it; otherwise a new
    // factorisation chooses its pivots. Singular() tells whether that one
    // met a zero pivot.
    void Factor(const SparseMatrix& a)
    {
        const bool samePattern = columns_.Take(a) && klu_.Analysed();
        size_ = a.Size();
        singular_ = false;
        if (size_ == 0) {
            klu_.Clear();
            return;
        }
        if (!samePattern && !klu_.Analyse(size_, columns_.Start().data(), columns_.Rows().data())) {
            singular_ = true;
            return;
        }
        singular_ = !klu_.Factor(columns_.Start().data(), columns_.Rows().data(), columns_.Values().data());
    }

    SparseLU(const SparseLU&) = delete;
    SparseLU& operator=(const SparseLU&) = delete;

    int Size() const { return size_; }

    // True when a pivot was exactly zero; nothing can be solved then.
    bool Singular() const { return singular_; }

    // 1 / (|A|_1 |A^-1|_1) by KLU's estimate of the condition number: near 1
    // for a well-conditioned A, below machine epsilon for one singular to
    // working precision; 0 when singular, 1 for the empty matrix.
    double ReciprocalCondition()
    {
        if (singular_)
            return 0.0;
        if (size_ == 0)
            return 1.0;
        return 1.0 / klu_.ConditionEstimate(columns_.Start().data(), columns_.Values().data());
    }

    // Solves A X = B in place for count right-hand sides stored one column
    // after the other (Size() * count values). Nothing happens when singular.
    void Solve(std::vector<double>& b, int count)
    {
        if (!singular_ && size_ > 0 && count > 0)
            klu_.Solve(b.data(), count);
    }

    // As Solve for the transposed system A^T X = B.
    void SolveTransposed(std::vector<double>& b, int count)
    {
        if (!singular_ && size_ > 0 && count > 0)
            klu_.SolveTransposed(b.data(), count);
    }

    // Calls use(i, row) for i = 0 .. Size()-1 with row pointing at the Size()
    // values of row i of A^-1. Row i of A^-1 is A^-T e_i, so the rows come
    // from transposed solves against blocks of unit vectors; only one block
    // is held at a time. Nothing happens when singular.
    template <class Use>
    void ForEachInverseRow(Use use)
    {
        if (singular_)
            return;
        const int block = 64;
        std::vector<double> rhs;
        for (int first = 0; first < size_; first += block) {
            const int count = std::min(block, size_ - first);
            rhs.assign(static_cast<size_t>(size_) * count, 0.0);
            for (int c = 0; c < count; ++c)
                rhs[static_cast<size_t>(c) * size_ + first + c] = 1.0;
            SolveTransposed(rhs, count);
            for (int c = 0; c < count; ++c)
                use(first + c, rhs.data() + static_cast<size_t>(c) * size_);
        }
    }

private:
    int size_ = 0;
    bool singular_ = false;
    CompressedColumns columns_;
    GuardedKLU klu_;
};

#endif
