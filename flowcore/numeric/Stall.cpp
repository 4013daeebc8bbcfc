#include "Stall.h"

#include <algorithm>
#include <cmath>

bool Stall::Reached(double f, bool feasible, double optimality)
{
    const bool lower = feasible && (!anyFeasible_ || f < least_ - StallShare * std::max(1.0, std::fabs(f)));
    const bool closer = !started_ || (optimality > tolerance_ && optimality < StallProgress * reference_);
    if (feasible) {
        least_ = anyFeasible_ ? std::min(least_, f) : f;
        anyFeasible_ = true;
    }
    leastOptimality_ = started_ ? std::min(leastOptimality_, optimality) : optimality;
    started_ = true;
    if (lower || closer) {
        run_ = 0;
        reference_ = leastOptimality_;
        return false;
    }
    return ++run_ >= StallIterations;
}
