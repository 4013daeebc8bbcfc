#include "Polynomial.h"

#include <cassert>
#include <cmath>

double PolynomialAt(const std::vector<double>& coefficients, double x, int order)
{
    assert(order >= 0 && order <= 2);
    double sum = 0.0;
    for (std::size_t k = order; k < coefficients.size(); ++k) {
        if (coefficients[k] == 0.0 && !std::isnan(x))
            continue;
        const double factor = order == 0 ? 1.0 : order == 1 ? k : k * (k - 1.0);
        sum += factor * coefficients[k] * std::pow(x, static_cast<double>(k - order));
    }
    return sum;
}
