#ifndef OHMIX_SPARSE_SPARSELU_H
#define OHMIX_SPARSE_SPARSELU_H

#include "CompressedColumns.h"
#include "SparseMatrix.h"

#include <klu.h>

#include <algorithm>
#include <vector>

// LU factorisation P A Q = L U of a square sparse matrix by KLU (AMD
// ordering, partial pivoting), for the network models' linear systems: the
// Newton-Raphson corrections and the reduced susceptance matrix of the DC
// studies. The block triangular form is not sought: the matrices of a
// network are irreducible or nearly so, and the search costs a fifth of the
// symbolic analysis for nothing.
//
// The matrix counts as singular when the factorisation meets a pivot that is
// exactly zero, whether structurally (a row or column without entries, or a
// structure of deficient rank) or numerically. A singular factorisation
// solves nothing.
class SparseLU {
public:
    // Nothing factored yet: Size() 0, not singular.
    SparseLU()
    {
        klu_defaults(&common_);
        common_.btf = 0;
    }

    // Factors a at once; see Singular().
    explicit SparseLU(const SparseMatrix& a) : SparseLU() { Factor(a); }

    // Factors a, replacing the factorisation held. When a has the size and
    // the pattern of entries of the last matrix, as the Jacobians of
    // successive Newton-Raphson iterations do, the symbolic analysis (the
    // ordering) is kept, and so is the pivot sequence of the last regular
    // factorisation if a refactorisation with it keeps the pivots' spread
    // near that factorisation's; otherwise a new factorisation chooses its
    // pivots. Singular() tells whether that one met a zero pivot.
    void Factor(const SparseMatrix& a)
    {
        const bool samePattern = columns_.Take(a) && symbolic_ != nullptr;
        if (samePattern && !singular_ && Refactor())
            return;
        FreeNumeric();
        size_ = a.Size();
        singular_ = false;
        if (size_ == 0) {
            FreeSymbolic();
            return;
        }
        if (!samePattern) {
            FreeSymbolic();
            symbolic_ = klu_analyze(size_, Start(), Rows(), &common_);
            if (symbolic_ == nullptr || common_.status != KLU_OK) {
                singular_ = true;
                return;
            }
        }
        numeric_ = klu_factor(Start(), Rows(), columns_.Values().data(), symbolic_, &common_);
        singular_ = numeric_ == nullptr || common_.status != KLU_OK;
        if (!singular_ && klu_rcond(symbolic_, numeric_, &common_))
            spread_ = common_.rcond;
    }

    ~SparseLU()
    {
        FreeNumeric();
        FreeSymbolic();
    }

    SparseLU(const SparseLU&) = delete;
    SparseLU& operator=(const SparseLU&) = delete;

    int Size() const { return size_; }

    // True when a pivot was exactly zero; nothing can be solved then.
    bool Singular() const { return singular_; }

    // Solves A X = B in place for count right-hand sides stored one column
    // after the other (Size() * count values). Nothing happens when singular.
    void Solve(std::vector<double>& b, int count)
    {
        if (!singular_ && size_ > 0 && count > 0)
            klu_solve(symbolic_, numeric_, size_, count, b.data(), &common_);
    }

    // As Solve for the transposed system A^T X = B.
    void SolveTransposed(std::vector<double>& b, int count)
    {
        if (!singular_ && size_ > 0 && count > 0)
            klu_tsolve(symbolic_, numeric_, size_, count, b.data(), &common_);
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
    // The values_ factored with the pivots of numeric_; false, leaving
    // numeric_ to be replaced, on a zero pivot or when the smallest pivot
    // against the largest (KLU's rcond, read off U's diagonal) falls below a
    // thousandth of the last factorisation's: the old pivot order has then
    // met a pivot that the values made small. The pivot growth would say so
    // too, but costs a pass over A and U, a third of a refactorisation.
    bool Refactor()
    {
        if (numeric_ == nullptr
            || !klu_refactor(Start(), Rows(), columns_.Values().data(), symbolic_, numeric_, &common_)
            || !klu_rcond(symbolic_, numeric_, &common_))
            return false;
        return common_.rcond >= 1e-3 * spread_;
    }

    // KLU takes the pattern without const.
    int* Start() { return const_cast<int*>(columns_.Start().data()); }
    int* Rows() { return const_cast<int*>(columns_.Rows().data()); }

    void FreeNumeric()
    {
        if (numeric_ != nullptr)
            klu_free_numeric(&numeric_, &common_);
    }

    void FreeSymbolic()
    {
        if (symbolic_ != nullptr)
            klu_free_symbolic(&symbolic_, &common_);
    }

    int size_ = 0;
    klu_common common_{};
    klu_symbolic* symbolic_ = nullptr;
    klu_numeric* numeric_ = nullptr;
    bool singular_ = false;
    double spread_ = 0.0; // rcond of the last klu_factor
    CompressedColumns columns_;
};

#endif
