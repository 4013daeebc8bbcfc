// Bred, the DC model's B' without the row and column of a reference bus,
// factored by sparse LU for the DC studies, and whether its solutions can be
// trusted (DCStatus.h): not when a branch has no place in B' (no finite
// susceptance, or one that makes a sum overflow), when a pivot is exactly
// zero (some bus without a carrying branch) or when the reciprocal condition
// estimate of the factors is below machine epsilon (a part of the network
// that the susceptances join only in exact arithmetic, such as a ring whose
// reactances sum to 0) or not a number (the estimate overflowed on
// susceptances spanning the range of doubles). Nothing is solved then. Nor
// is a result trusted that holds a value not finite (a solve overflowed on
// such susceptances though the estimate passed): a study gives its result
// only when Accepts it.
#ifndef OHMIX_NETCORE_REDUCEDSUSCEPTANCE_H
#define OHMIX_NETCORE_REDUCEDSUSCEPTANCE_H

#include "DCNetwork.h"
#include "DCStatus.h"

#include <SparseLU.h>

#include <vector>

class ReducedSusceptance {
public:
    ReducedSusceptance(const DCNetwork& network, int reference);

    const DCStatus& Status() const { return status_; }

    // Bred x = b in place (rows in the order without the reference); only
    // when Status() is Solved.
    void Solve(std::vector<double>& b) { lu_.Solve(b, 1); }

    // The rows of Bred^-1 (SparseLU::ForEachInverseRow); only when Solved.
    template <class Use>
    void ForEachInverseRow(Use use)
    {
        lu_.ForEachInverseRow(use);
    }

    // Whether the count values of a result of these solves are all finite;
    // Status() becomes NotFinite when not.
    bool Accepts(const double* values, int count);

private:
    SparseLU lu_;
    DCStatus status_;
};

#endif
