// The polynomial cost and demand curves of both network models,
//   c(x) = c0 + c1 x + c2 x^2 + ... + cn x^n,
// and their derivatives
//   c'(x)  = sum k c_k x^(k-1),   c''(x) = sum k (k-1) c_k x^(k-2).
#ifndef OHMIX_NETCORE_POLYNOMIAL_H
#define OHMIX_NETCORE_POLYNOMIAL_H

#include <vector>

// The derivative of the given order (0 for the value, 1 or 2) at x of the
// polynomial of the coefficients (c0 first); 0 for a polynomial without
// coefficients. A zero coefficient adds nothing, also where its power of x
// overflows (25^k is inf from k = 221), so that trailing zeros never turn
// the sum into 0 * inf = NaN; a NaN x still gives NaN.
double PolynomialAt(const std::vector<double>& coefficients, double x, int order = 0);

// PolynomialAt(coefficients, x) less the constant term c0, the other terms
// summed alike: equal to it where c0 is 0, and a no-load cost of any size
// costs no digits of it.
double PolynomialWithoutConstant(const std::vector<double>& coefficients, double x);

#endif
