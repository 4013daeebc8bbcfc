// The rows of a LinearProblem over its free variables, each scaled to a
// largest coefficient of 1: the fixed variables (equal bounds) moved into the
// right-hand sides, rows without a limit and rows left without coefficients
// (after checking that they hold) dropped, and so are inequalities that an
// equality over the same columns decides; the equalities first.
#ifndef FLOWCORE_NUMERIC_REDUCEDROWS_H
#define FLOWCORE_NUMERIC_REDUCEDROWS_H

#include "LinearProblem.h"

#include <vector>

struct ReducedRows {
    std::vector<int> start{0}, column;
    std::vector<double> value, rhs;
    std::vector<int> problemRow; // the problem's row of each
    std::vector<double> scale;   // reduced row = scale * problem row
    int equalities = 0;

    int Count() const { return static_cast<int>(rhs.size()); }
    double Times(int r, const std::vector<double>& x) const
    {
        double sum = 0.0;
        for (int k = start[r]; k < start[r + 1]; ++k)
            sum += value[k] * x[column[k]];
        return sum;
    }
    // out += factor[r - first] * row r, for the factor.size() rows from first.
    void AddTransposed(int first, const std::vector<double>& factor, std::vector<double>& out) const
    {
        for (int r = first; r < first + static_cast<int>(factor.size()); ++r)
            for (int k = start[r]; k < start[r + 1]; ++k)
                out[column[k]] += factor[r - first] * value[k];
    }
};

struct Reduction {
    std::vector<int> freeIndex, position; // free variable -> problem column, problem column -> free variable or -1
    ReducedRows rows;
};

// The reduction at x (which holds the fixed variables' values); false when a
// row without free coefficients, or an inequality against its equality, cannot hold.
bool Reduce(const LinearProblem& p, const std::vector<double>& x, Reduction& r);

#endif
