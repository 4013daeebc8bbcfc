/*
 * Tracks the least optimality measure seen so far and counts the iterates in a row that fail to
 * fall below half of the least value seen when the current run began.
 */
#include "Stall.h"

#include <algorithm>

bool Stall::Reached(double optimality)
{
    // The first call always counts as closer. After that, only a measure strictly above the
    // tolerance and below StallProgress times the reference counts as closer; a measure at or
    // under the tolerance extends the run.
    const bool closer = !started_ || (optimality > tolerance_ && optimality < StallProgress * reference_);
    leastOptimality_ = started_ ? std::min(leastOptimality_, optimality) : optimality;
    started_ = true;
    if (closer) {
        run_ = 0;
        reference_ = leastOptimality_;
        return false;
    }
    return ++run_ >= StallIterations;
}
