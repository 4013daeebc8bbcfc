// The sharing problem of economic dispatch: one equality row of ones.
#ifndef FLOWCORE_NUMERIC_MINIMISEFIXEDSUM_H
#define FLOWCORE_NUMERIC_MINIMISEFIXEDSUM_H

#include "MinConGenLin.h"

#include <vector>

// Minimises fcn(x) over the g = lower.size() variables subject to
//   x[0] + ... + x[g-1] = total,  lower <= x <= upper,
// through imsl_d_min_con_gen_lin. x receives the solution and value the
// objective there; on failure (false) both are left as they were.
bool MinimiseFixedSum(MinConObjective fcn, const std::vector<double>& lower, const std::vector<double>& upper,
                      double total, std::vector<double>& x, double& value);

#endif
