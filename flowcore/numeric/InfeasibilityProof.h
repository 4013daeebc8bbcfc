// Proofs that a LinearProblem has no feasible point, so that a search can
// stop at once with "no solution" instead of giving up after many steps.
// Both are Farkas certificates: a combination of the rows that no point
// within the bounds can meet.
#ifndef FLOWCORE_NUMERIC_INFEASIBILITYPROOF_H
#define FLOWCORE_NUMERIC_INFEASIBILITYPROOF_H

#include "LinearProblem.h"
#include "ReducedRows.h"

#include <vector>

// The sum of the equality rows (in a network, the balance of every bus:
// total generation less total demand) cannot reach the sum of their
// right-hand sides for any point within the bounds. The sum's coefficients
// that cancel to rounding (the angles of a lossless network) count as zero.
bool EqualitiesCannotBalance(const LinearProblem& problem);

// The multipliers y of the equality rows and z >= 0 of the inequality rows
// prove that the rows cannot hold within [lower, upper]: y^T (E x - e) +
// z^T (A x - b) is positive at every point of the box (by a margin that
// rounding cannot explain). Without a bound the coefficient of that
// variable must vanish.
bool RowsCannotHold(const ReducedRows& rows, const std::vector<double>& lower, const std::vector<double>& upper,
                    const std::vector<double>& y, const std::vector<double>& z);

#endif
