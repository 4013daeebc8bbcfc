#include "GenerationShares.h"

std::vector<double> SharesWithoutRange(double total, const std::vector<double>& before)
{
    double summed = 0.0;
    for (const double output : before)
        summed += output;
    if (total == summed)
        return before;
    std::vector<double> shares(before.size());
    const double n = static_cast<double>(before.size());
    for (std::size_t k = 0; k < shares.size(); ++k)
        shares[k] = summed == 0.0 ? total / n : total * (before[k] / summed);
    return shares;
}
