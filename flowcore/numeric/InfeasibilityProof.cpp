#include "InfeasibilityProof.h"

#include "Certificate.h"

#include <algorithm>
#include <cmath>

namespace {

// A coefficient this small against the sum of its terms' sizes is rounding.
const double Cancelled = 1e-10;
// The margin a proof needs, relative to the size of its terms.
const double ProofMargin = 1e-8;

// Lowest value of sum c_j x_j + offset over the box, or -HUGE_VAL; scale
// grows by the size of the terms.
double LowestOverBox(const std::vector<double>& c, const std::vector<double>& size, const std::vector<double>& lower,
                     const std::vector<double>& upper, double& scale)
{
    double lowest = 0.0;
    for (size_t j = 0; j < c.size(); ++j) {
        if (std::fabs(c[j]) <= Cancelled * size[j])
            continue;
        const bool lowerFinite = lower[j] > -NoLimit, upperFinite = upper[j] < NoLimit;
        if (c[j] > 0.0 ? !lowerFinite : !upperFinite)
            return -HUGE_VAL;
        lowest += c[j] > 0.0 ? c[j] * lower[j] : c[j] * upper[j];
        const double reach = std::max(lowerFinite ? std::fabs(lower[j]) : 0.0, upperFinite ? std::fabs(upper[j]) : 0.0);
        scale += size[j] * reach;
    }
    return lowest;
}

} // namespace

bool EqualitiesCannotBalance(const LinearProblem& p)
{
    if (p.neq == 0)
        return false;
    std::vector<double> sum(p.nvar, 0.0), size(p.nvar, 0.0);
    double rhs = 0.0, scale = 1.0;
    for (int i = 0; i < p.neq; ++i) {
        rhs += p.b[i];
        scale += std::fabs(p.b[i]);
        for (int k = p.rowStart[i]; k < p.rowStart[i + 1]; ++k) {
            sum[p.columns[k]] += p.values[k];
            size[p.columns[k]] += std::fabs(p.values[k]);
        }
    }
    // Below the lowest sum over the bounds, or (negated) above the highest.
    double lowScale = scale, highScale = scale;
    const double lowest = LowestOverBox(sum, size, p.lower, p.upper, lowScale);
    for (double& c : sum)
        c = -c;
    const double highest = -LowestOverBox(sum, size, p.lower, p.upper, highScale);
    return rhs < lowest - CertificateTolerance * lowScale || rhs > highest + CertificateTolerance * highScale;
}

bool RowsCannotHold(const ReducedRows& rows, const std::vector<double>& lower, const std::vector<double>& upper,
                    const std::vector<double>& y, const std::vector<double>& z)
{
    std::vector<double> c(lower.size(), 0.0), size(lower.size(), 0.0);
    double offset = 0.0, scale = 0.0;
    for (int r = 0; r < rows.Count(); ++r) {
        const double m = r < rows.equalities ? y[r] : std::max(0.0, z[r - rows.equalities]);
        if (m == 0.0)
            continue;
        offset -= m * rows.rhs[r];
        scale += std::fabs(m * rows.rhs[r]);
        for (int k = rows.start[r]; k < rows.start[r + 1]; ++k) {
            c[rows.column[k]] += m * rows.value[k];
            size[rows.column[k]] += std::fabs(m * rows.value[k]);
        }
    }
    const double lowest = LowestOverBox(c, size, lower, upper, scale);
    return scale > 0.0 && lowest + offset > ProofMargin * scale;
}
