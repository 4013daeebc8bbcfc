/*
 * Computes with the constraint matrix held by rows: Row gives one row's product with a point,
 * DenseRow spreads one row over all variables, and Violation combines Row with the bounds into the
 * largest scaled infeasibility.
 */
#include "LinearProblem.h"

#include <algorithm>
#include <cmath>

double LinearProblem::Row(int i, const double* x) const
{
    double s = 0.0;
    for (int k = rowStart[i]; k < rowStart[i + 1]; ++k)
        s += values[k] * x[columns[k]];
    return s;
}

void LinearProblem::DenseRow(int i, std::vector<double>& row) const
{
    row.assign(nvar, 0.0);
    // Adds rather than sets, so a column given twice in a row sums.
    for (int k = rowStart[i]; k < rowStart[i + 1]; ++k)
        row[columns[k]] += values[k];
}

double LinearProblem::Violation(const std::vector<double>& x) const
{
    double worst = 0.0;
    for (int i = 0; i < ncon; ++i) {
        const bool equality = i < neq;
        // Only inequality rows are skipped this way; equalities are always measured.
        if (!equality && b[i] >= NoLimit)
            continue;
        const double excess = Row(i, x.data()) - b[i];
        const double v = equality ? std::fabs(excess) : std::max(0.0, excess);
        // Scaled by max(1, |b|): an excess of 3 counts 0.03 against b = 100, but 3 against b =
        // 0.5.
        worst = std::max(worst, v / std::max(1.0, std::fabs(b[i])));
    }
    for (int j = 0; j < nvar; ++j) {
        const double below = std::max(0.0, lower[j] - x[j]) / std::max(1.0, std::fabs(lower[j]));
        const double above = std::max(0.0, x[j] - upper[j]) / std::max(1.0, std::fabs(upper[j]));
        worst = std::max(worst, std::max(below, above));
    }
    return worst;
}
