/*
 * Builds a Certificate by subtracting the rows' multiplier-weighted coefficients from the
 * gradient, leaving a rest per variable. The rest at an infinite bound becomes the dual residual;
 * otherwise it adds to the gap, together with each inequality row's slack.
 */
#include "Certificate.h"

#include <algorithm>
#include <cmath>

Certificate Certify(const LinearProblem& p, const std::vector<double>& x, const std::vector<double>& lambda,
                    const std::vector<double>& gradient, double value)
{
    Certificate c;
    c.primal = p.Violation(x);
    // r = grad f - sum lambda_i a_i over the variables; complementarity of the rows.
    std::vector<double> r(gradient);
    double complementarity = 0.0;
    for (int i = 0; i < p.ncon; ++i) {
        const bool equality = i < p.neq;
        if (!equality && p.b[i] >= NoLimit)
            continue;
        const double l = equality ? lambda[i] : std::min(0.0, lambda[i]);
        if (l == 0.0)
            continue;
        for (int k = p.rowStart[i]; k < p.rowStart[i + 1]; ++k)
            r[p.columns[k]] -= l * p.values[k];
        if (!equality)
            complementarity += -l * std::max(0.0, p.b[i] - p.Row(i, x.data()));
    }
    double residual = 0.0, gradientSize = 0.0;
    for (int j = 0; j < p.nvar; ++j) {
        if (p.Fixed(j))
            continue;
        gradientSize = std::max(gradientSize, std::fabs(gradient[j]));
        // A positive rest is the multiplier of the lower bound, a negative one of the upper.
        const bool toLower = r[j] > 0.0;
        const double bound = toLower ? p.lower[j] : p.upper[j];
        // With no finite bound to absorb the rest, it is unexplained: r[j] = 2 and lower = -1e30
        // give residual 2.
        if (std::fabs(bound) >= NoLimit) {
            residual = std::max(residual, std::fabs(r[j]));
            continue;
        }
        complementarity += std::fabs(r[j]) * std::fabs(x[j] - bound);
    }
    // For example, residual 1e-8 with a largest free gradient entry of 100 gives dual 1e-10.
    c.dual = residual / std::max(1.0, gradientSize);
    c.gap = complementarity / std::max(1.0, std::fabs(value));
    return c;
}
