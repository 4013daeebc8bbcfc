#ifndef OHMIX_SPARSE_JACOBIANLU_H
#define OHMIX_SPARSE_JACOBIANLU_H

#include "SparseLU.h"
#include "SparseMatrix.h"
#include "StaticPivotLU.h"

#include <vector>

// LU factorisation of a Newton-Raphson Jacobian whose first half of rows and
// columns are the buses' angles and whose second half are their magnitudes,
// in the same bus order: 2 x 2 blocks by bus. Its pivots are taken on the
// blocks (StaticPivotLU), which a power-flow Jacobian's strong diagonal
// couplings allow; where a pivot fails that factorisation's test, KLU with
// partial pivoting factors the matrix instead (SparseLU), and its verdict on
// singularity holds. The analysis of the pattern lasts while the positions
// of the Sets do; their values are read as they stand, with no compressed copy.
class JacobianLU {
public:
    // The block factorisation's pivot tolerance (StaticPivotLU::Factor):
    // a pivot below it hands the matrix to KLU.
    static constexpr double PivotTolerance = 1e-8;

    void Factor(const SparseMatrix& a)
    {
        size_ = a.Size();
        if (!blocks_.Holds(a))
            blocks_.Analyse(a);
        blockFactored_ = blocks_.Analysed() && blocks_.Factor(a, PivotTolerance);
        if (!blockFactored_)
            pivoting_.Factor(a);
    }

    // True when KLU met a zero pivot; nothing can be solved then.
    bool Singular() const { return !blockFactored_ && pivoting_.Singular(); }

    // Solves A X = B in place for count right-hand sides stored one column
    // after the other. Nothing happens when singular.
    void Solve(std::vector<double>& b, int count)
    {
        if (!blockFactored_) {
            pivoting_.Solve(b, count);
            return;
        }
        for (int c = 0; c < count; ++c)
            blocks_.Solve(b.data() + static_cast<std::size_t>(c) * size_);
    }

private:
    int size_ = 0;
    StaticPivotLU<2> blocks_;
    bool blockFactored_ = false;
    SparseLU pivoting_;
};

#endif
