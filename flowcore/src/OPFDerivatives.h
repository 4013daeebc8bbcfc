// Exact derivatives of the optimal power flows' objective terms, each a sum
// of functions of one variable: a bus's least generation cost in its
// generation (from the sharing's marginal cost) and a first load's benefit in
// its demand.
#ifndef FLOWCORE_OPFDERIVATIVES_H
#define FLOWCORE_OPFDERIVATIVES_H

#include <flowcore/Bus.h>

#include <vector>

enum class DerivativeOrder { First, Second };

// out[generation + i] += d^k/dP^k of bus i's least cost at x[generation + i].
void AddGenerationDerivatives(const std::vector<Bus>& buses, const double x[], int generation, DerivativeOrder order,
                              double out[]);

// out[demand + i] += sign d^k/dD^k of the first load's benefit at PBase x[demand + i].
void AddDemandDerivatives(const std::vector<Bus>& buses, double PBase, const double x[], int demand, double sign,
                          DerivativeOrder order, double out[]);

#endif
