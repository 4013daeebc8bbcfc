// Exact derivatives of the optimal power flows' objective terms, each a sum
// of functions of one variable: a unit's cost in its output and a first
// load's benefit in its demand.
#ifndef FLOWCORE_OPFDERIVATIVES_H
#define FLOWCORE_OPFDERIVATIVES_H

#include <flowcore/Bus.h>

#include "DCOPFProblem.h"

#include <vector>

enum class DerivativeOrder { First, Second };

// Sum of the units' costs at x[generation + k], each priced at its bus's
// MVABase; every unit's active output takes its x.
double UnitCost(const OPFProblem& p, const std::vector<Bus>& buses, const double x[]);

// out[generation + k] += d^k/dg^k of unit k's cost at x[generation + k].
void AddGenerationDerivatives(const OPFProblem& p, const std::vector<Bus>& buses, const double x[],
                              DerivativeOrder order, double out[]);

// out[demand + i] += sign d^k/dD^k of the first load's benefit at PBase x[demand + i].
void AddDemandDerivatives(const std::vector<Bus>& buses, double PBase, const double x[], int demand, double sign,
                          DerivativeOrder order, double out[]);

#endif
