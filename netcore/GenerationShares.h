// How both network models share a bus's generation among its in-service
// generators (its units) after a power flow, and what the units of a bus
// held at a reactive limit produce.
#ifndef OHMIX_NETCORE_GENERATIONSHARES_H
#define OHMIX_NETCORE_GENERATIONSHARES_H

#include "BusTypes.h"

#include <cassert>
#include <vector>

// The shares of a bus total among units without a summed range (fixed
// units, or upper limits equal to the lower): each keeps its output before
// the solution, before[k], and takes an equal part of the change in the
// bus's total,
//   share[k] = before[k] + (total - sum of before) / n,
// the last unit what the others leave of the total. Every unit keeps its
// own before[k] exactly when total equals their sum (added in order from
// 0), so that a total the solution leaves as it was leaves every unit as it
// was, bit for bit. A single unit takes the total.
std::vector<double> SharesWithoutRange(double total, const std::vector<double>& before);

// The finite stand-in for an infinite limit of a bus's units: the sum of
// the absolute values of the bus's total and of their finite limits. It
// counts nothing a solution writes (no output), so that a re-solve of a
// solved network, whose total is as it was, finds the same stand-in and
// the same shares, bit for bit.
double StandInLimit(double total, const std::vector<double>& minima, const std::vector<double>& maxima);

// Replaces every infinite limit in minima and maxima by the stand-in
// (StandInLimit, reckoned before any is replaced) of its sign.
void ReplaceInfiniteLimits(double total, std::vector<double>& minima, std::vector<double>& maxima);

// A unit's lower limit as every sharing and dispatch takes it: where its
// upper limit lies below the lower one, the unit is held at its upper limit.
inline double SharingLowerLimit(double lower, double upper)
{
    return upper < lower ? upper : lower;
}

// The limits every sharing and dispatch of a total works with: the lower
// limits of SharingLowerLimit, then ReplaceInfiniteLimits.
void SharingLimits(double total, std::vector<double>& minima, std::vector<double>& maxima);

// The shares of total (per unit) among a bus's units, in their order, from
// their lower and upper limits and their outputs before the solution. A
// single unit takes the total. The limits are those of SharingLimits. Where the units' summed range (upper limit -
// lower) is not 0, each takes its lower limit and a share of what the total
// asks beyond the summed lower limits in proportion to its range; while the
// total lies within the summed limits every unit so lies within its own.
// The shares are reckoned from the middles of the ranges, so that far
// limits (1e13) cost no digits of a small total, and the unit of the
// widest range (the last of equally wide ones) takes what the others leave:
// the shares add up to the total within the rounding of that unit's share,
// and a unit without a range keeps its limit exactly. Where the summed
// range is 0, or the shares by range are not finite (limits near the
// largest double), SharesWithoutRange. The shares are finite where total
// and the outputs before are.
std::vector<double> GenerationShares(double total, std::vector<double> minima, std::vector<double> maxima,
                                     const std::vector<double>& before);

// True for the working types of a generator bus held at a reactive limit.
inline bool HeldAtReactiveLimit(int type)
{
    return type == BusType::AtReactiveMax || type == BusType::AtReactiveMin;
}

// The reactive output of a unit of a bus held at a limit: its own upper
// limit qMax at the upper limit (type 5), its own lower limit qMin at the
// lower (type 6). The units so add up to the limit the bus is held at, the
// sum of their limits; their active outputs stay as they were.
inline double HeldReactiveOutput(int type, double qMin, double qMax)
{
    assert(HeldAtReactiveLimit(type));
    return type == BusType::AtReactiveMax ? qMax : qMin;
}

#endif
