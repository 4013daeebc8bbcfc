/*
 * Poses the sum constraint as a single equality row of ones and hands it to
 * imsl_d_min_con_gen_lin, copying the answer out only on success.
 */
#include "MinimiseFixedSum.h"

bool MinimiseFixedSum(MinConObjective fcn, const std::vector<double>& lower, const std::vector<double>& upper,
                      double total, std::vector<double>& x, double& value)
{
    const int g = static_cast<int>(lower.size());
    std::vector<double> ones(g, 1.0), low(lower), high(upper), solution(g, 0.0);
    double rhs = total;
    double result = value;
    // The trailing 0 ends the option list; on a null result x and value stay untouched.
    if (!imsl_d_min_con_gen_lin(fcn, g, 1, 1, ones.data(), &rhs, low.data(), high.data(), MinConSolutionArray,
                                solution.data(), MinConObjectiveValue, &result, 0))
        return false;
    x = solution;
    value = result;
    return true;
}
