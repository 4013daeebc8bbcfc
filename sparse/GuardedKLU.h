#ifndef OHMIX_SPARSE_GUARDEDKLU_H
#define OHMIX_SPARSE_GUARDEDKLU_H

#include <klu.h>

#include <limits>

// KLU's factors of matrices of one analysed pattern (AMD ordering; no block
// triangular form: the matrices met are irreducible or nearly so, and the
// search costs a fifth of the analysis for nothing). Each factorisation
// first reuses the pivot order of the last one, and keeps it unless a pivot
// is zero or the smallest pivot against the largest (KLU's rcond, read off
// U's diagonal) falls below a thousandth of the last fresh factorisation's:
// the old order has then met a pivot that the new values made small, and
// the pivots are chosen anew. The pivot growth would say so too, but costs a
// pass over A and U, a third of a refactorisation.
//
// The pattern is in compressed columns, rows ascending; KLU reads it (and
// the values) at every call, so it must stay where it was analysed.
class GuardedKLU {
public:
    // KLU's own pivot threshold.
    GuardedKLU()
    {
        klu_defaults(&common_);
        common_.btf = 0;
    }
    // Threshold pivoting that keeps a diagonal pivot while it is at least
    // this share of its column's largest entry.
    explicit GuardedKLU(double pivotTolerance) : GuardedKLU() { common_.tol = pivotTolerance; }

    ~GuardedKLU() { Clear(); }
    GuardedKLU(const GuardedKLU&) = delete;
    GuardedKLU& operator=(const GuardedKLU&) = delete;

    // Analyses a pattern of size columns, dropping what was held; false when
    // KLU cannot order it (nothing is analysed then).
    bool Analyse(int size, const int* start, const int* rows)
    {
        Clear();
        symbolic_ = klu_analyze(size, const_cast<int*>(start), const_cast<int*>(rows), &common_);
        if (symbolic_ != nullptr && common_.status != KLU_OK)
            klu_free_symbolic(&symbolic_, &common_);
        size_ = symbolic_ != nullptr ? size : 0;
        return symbolic_ != nullptr;
    }

    bool Analysed() const { return symbolic_ != nullptr; }

    // Factors values on the analysed pattern; false, holding no factors, on
    // a zero pivot.
    bool Factor(const int* start, const int* rows, const double* values)
    {
        if (symbolic_ == nullptr)
            return false;
        if (Refactor(start, rows, values))
            return true;
        FreeNumeric();
        numeric_ = klu_factor(const_cast<int*>(start), const_cast<int*>(rows), const_cast<double*>(values),
                              symbolic_, &common_);
        if (numeric_ == nullptr || common_.status != KLU_OK) {
            FreeNumeric();
            return false;
        }
        if (klu_rcond(symbolic_, numeric_, &common_))
            spread_ = common_.rcond;
        return true;
    }

    // Solve A X = B, and A^T X = B, in place for count right-hand sides
    // stored one column after the other, after a successful Factor.
    void Solve(double* b, int count) { klu_solve(symbolic_, numeric_, size_, count, b, &common_); }
    void SolveTransposed(double* b, int count) { klu_tsolve(symbolic_, numeric_, size_, count, b, &common_); }

    // An estimate of A's condition number in the 1-norm, |A|_1 |A^-1|_1
    // (Hager's method, a few solves), after a successful Factor of these
    // values; infinite when KLU cannot form it.
    double ConditionEstimate(const int* start, const double* values)
    {
        if (!klu_condest(const_cast<int*>(start), const_cast<double*>(values), symbolic_, numeric_, &common_))
            return std::numeric_limits<double>::infinity();
        return common_.condest;
    }

    // Drops the analysis and the factors.
    void Clear()
    {
        FreeNumeric();
        if (symbolic_ != nullptr)
            klu_free_symbolic(&symbolic_, &common_);
        size_ = 0;
    }

private:
    // The values factored with the pivot order held; false, leaving the
    // factors to be replaced, when that order fails them.
    bool Refactor(const int* start, const int* rows, const double* values)
    {
        return numeric_ != nullptr
            && klu_refactor(const_cast<int*>(start), const_cast<int*>(rows), const_cast<double*>(values), symbolic_,
                            numeric_, &common_)
            && common_.status == KLU_OK && klu_rcond(symbolic_, numeric_, &common_)
            && common_.rcond >= 1e-3 * spread_;
    }

    void FreeNumeric()
    {
        if (numeric_ != nullptr)
            klu_free_numeric(&numeric_, &common_);
    }

    int size_ = 0;
    klu_common common_{};
    klu_symbolic* symbolic_ = nullptr;
    klu_numeric* numeric_ = nullptr;
    double spread_ = 0.0; // rcond of the last fresh factorisation
};

#endif
