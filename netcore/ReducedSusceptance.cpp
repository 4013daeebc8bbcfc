/*
 * Factors Bred for the given reference bus and keeps the first reason its solves cannot be used;
 * results are then screened for non-finite values.
 */
#include "ReducedSusceptance.h"

#include <algorithm>
#include <cmath>
#include <limits>

ReducedSusceptance::ReducedSusceptance(const DCNetwork& network, int reference)
{
    status_ = network.BranchStatus();
    if (!status_.Solved())
        return;
    lu_.Factor(network.Reduced(reference));
    if (lu_.Singular()) {
        status_.kind = DCStatus::Kind::Singular;
        return;
    }
    const double reciprocal = lu_.ReciprocalCondition();
    // Negated so that a NaN estimate also fails the test.
    if (!(reciprocal >= std::numeric_limits<double>::epsilon()))
        status_ = {DCStatus::Kind::IllConditioned, -1, reciprocal};
}

bool ReducedSusceptance::Accepts(const double* values, int count)
{
    if (std::all_of(values, values + count, [](double value) { return std::isfinite(value); }))
        return true;
    status_ = {DCStatus::Kind::NotFinite};
    return false;
}
