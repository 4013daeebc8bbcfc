/*
 * Shares a bus's generation total among its units. Limits are first made finite and ordered by
 * SharingLimits. Each unit then takes its range middle plus a part of the remainder in proportion
 * to its range, and the widest unit absorbs the rounding. Where no range exists or the result
 * overflows, each unit keeps its previous output plus an equal part of the change.
 */
#include "GenerationShares.h"

#include <cmath>

namespace {

double Sum(const std::vector<double>& values)
{
    double sum = 0.0;
    for (const double value : values)
        sum += value;
    return sum;
}

// The share of unit taker becomes what the others leave of total.
void TakesTheRest(std::size_t taker, double total, std::vector<double>& shares)
{
    double others = 0.0;
    for (std::size_t k = 0; k < shares.size(); ++k)
        if (k != taker)
            others += shares[k];
    // Example: total 10 and shares {4.5, x}: the taker becomes 10 - 4.5 = 5.5, so the shares add
    // to total up to that one subtraction's rounding.
    shares[taker] = total - others;
}

// The position of the widest range, the last of equally wide ones.
std::size_t Widest(const std::vector<double>& ranges)
{
    std::size_t widest = 0;
    for (std::size_t k = 1; k < ranges.size(); ++k)
        if (ranges[k] >= ranges[widest])
            widest = k;
    return widest;
}

bool AllFinite(const std::vector<double>& values)
{
    for (const double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

}  // namespace

std::vector<double> SharesWithoutRange(double total, const std::vector<double>& before)
{
    // Empty input gives empty shares; one unit takes the whole total.
    if (before.size() <= 1)
        return before.empty() ? before : std::vector<double>{total};
    const double summed = Sum(before);
    // Exact comparison, so an unchanged total returns the outputs bit for bit.
    if (total == summed)
        return before;
    // Example: total 10, before {3, 4}: summed 7, change 1.5, shares {4.5, 5.5}.
    const double change = (total - summed) / static_cast<double>(before.size());
    std::vector<double> shares(before.size());
    for (std::size_t k = 0; k < shares.size(); ++k)
        shares[k] = before[k] + change;
    TakesTheRest(shares.size() - 1, total, shares);
    return shares;
}

double StandInLimit(double total, const std::vector<double>& minima, const std::vector<double>& maxima)
{
    double standIn = std::abs(total);
    for (const std::vector<double>* values : {&minima, &maxima})
        for (const double value : *values)
            if (std::isfinite(value))
                standIn += std::abs(value);
    return standIn;
}

void ReplaceInfiniteLimits(double total, std::vector<double>& minima, std::vector<double>& maxima)
{
    const double standIn = StandInLimit(total, minima, maxima);
    for (std::vector<double>* limits : {&minima, &maxima})
        for (double& limit : *limits)
            if (std::isinf(limit))
                limit = std::copysign(standIn, limit);
}

void SharingLimits(double total, std::vector<double>& minima, std::vector<double>& maxima)
{
    for (std::size_t k = 0; k < minima.size(); ++k)
        minima[k] = SharingLowerLimit(minima[k], maxima[k]);
    ReplaceInfiniteLimits(total, minima, maxima);
}

std::vector<double> GenerationShares(double total, std::vector<double> minima, std::vector<double> maxima,
                                     const std::vector<double>& before)
{
    assert(minima.size() == before.size() && maxima.size() == before.size());
    if (before.size() <= 1)
        return SharesWithoutRange(total, before);
    SharingLimits(total, minima, maxima);

    const std::size_t n = before.size();
    std::vector<double> ranges(n), middles(n);
    for (std::size_t k = 0; k < n; ++k) {
        ranges[k] = maxima[k] - minima[k];
        // Halving each limit before adding keeps limits near the largest double from overflowing.
        middles[k] = minima[k] / 2 + maxima[k] / 2;
    }
    const double summedRange = Sum(ranges);
    if (summedRange == 0.0)
        return SharesWithoutRange(total, before);
    // minimum + (total - summed minima) * part is middle + (total - summed
    // middles) * part, since the middles lie half a range above the minima.
    const double rest = total - Sum(middles);
    std::vector<double> shares(n);
    for (std::size_t k = 0; k < n; ++k)
        shares[k] = middles[k] + rest * (ranges[k] / summedRange);
    TakesTheRest(Widest(ranges), total, shares);
    // Limits near the largest double can make the ranges or shares infinite; the range-free
    // sharing then applies.
    return AllFinite(shares) ? shares : SharesWithoutRange(total, before);
}
