// The optimal power flows' objective terms and their exact derivatives, each
// a sum of functions of one variable: a unit's cost in its output and a first
// load's benefit in its demand, or the variable that stands for either
// (DCOPFProblem.h).
#ifndef FLOWCORE_OPFDERIVATIVES_H
#define FLOWCORE_OPFDERIVATIVES_H

#include <flowcore/Bus.h>

#include "DCOPFProblem.h"

#include <vector>

enum class DerivativeOrder { First, Second };

// Sum of the units' costs at x[generation + k], each priced at its bus's
// MVABase, without the constants of their curves (CostRise,
// CurveSlope.h): what the minimisers weigh, so that no no-load cost reaches
// their tolerances. Every unit's active output takes its x.
double UnitCost(const OPFProblem& p, const std::vector<Bus>& buses, const double x[]);
// The constants UnitCost leaves out.
double UnitCostConstant(const OPFProblem& p);

// out[generation + k] += d^k/dg^k of unit k's cost at x[generation + k].
void AddGenerationDerivatives(const OPFProblem& p, const std::vector<Bus>& buses, const double x[],
                              DerivativeOrder order, double out[]);

// Sum of the first loads' benefits at PBase x[demand + i] (MW), without the
// constants of their curves, and those constants.
double DemandBenefit(const OPFProblem& p, const std::vector<Bus>& buses, double PBase, const double x[]);
double DemandBenefitConstant(const std::vector<Bus>& buses);

// out[demand + i] -= d^k/dD^k of the first load's benefit at PBase x[demand + i]:
// the derivatives of minus the benefit.
void AddDemandDerivatives(const OPFProblem& p, const std::vector<Bus>& buses, double PBase, const double x[],
                          DerivativeOrder order, double out[]);

#endif
