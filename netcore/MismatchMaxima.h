// The largest absolute mismatches both network models report for a
// Newton-Raphson state, and the test of a diverged one: a mismatch that is
// NaN or infinite stays in its maximum, so a state that overflowed never
// reads as one within the tolerances.
#ifndef OHMIX_NETCORE_MISMATCHMAXIMA_H
#define OHMIX_NETCORE_MISMATCHMAXIMA_H

#include <cmath>

// max(largest, |value|), NaN as soon as either is NaN.
inline double MaxAbsKeepingNaN(double largest, double value)
{
    const double magnitude = std::abs(value);
    return std::isnan(largest) || largest >= magnitude ? largest : magnitude;
}

// True when both maxima, and so every mismatch they were taken over, are
// finite numbers: the iterations may go on from that state.
inline bool FiniteMismatches(double maxP, double maxQ)
{
    return std::isfinite(maxP) && std::isfinite(maxQ);
}

#endif
