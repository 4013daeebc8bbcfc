#include "Polynomial.h"

#include <cassert>
#include <cmath>

namespace {

// x^n; the powers 0 and 1 are exact, and taken without std::pow.
double Power(double x, std::size_t n)
{
    return n == 0 ? 1.0 : n == 1 ? x : std::pow(x, static_cast<double>(n));
}

// The terms of power first and up of the derivative of the given order.
double TermsFrom(const std::vector<double>& coefficients, double x, int order, std::size_t first)
{
    double sum = 0.0;
    for (std::size_t k = first; k < coefficients.size(); ++k) {
        if (coefficients[k] == 0.0 && !std::isnan(x))
            continue;
        const double factor = order == 0 ? 1.0 : order == 1 ? k : k * (k - 1.0);
        sum += factor * coefficients[k] * Power(x, k - order);
    }
    return sum;
}

} // namespace

double PolynomialAt(const std::vector<double>& coefficients, double x, int order)
{
    assert(order >= 0 && order <= 2);
    return TermsFrom(coefficients, x, order, order);
}

double PolynomialWithoutConstant(const std::vector<double>& coefficients, double x)
{
    return TermsFrom(coefficients, x, 0, 1);
}
