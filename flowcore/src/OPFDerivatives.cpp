/*
 * Evaluates the optimal power flow's unit cost and demand benefit terms and adds their first or
 * second derivatives into a caller's array. Each unit or bus's first load either has an epigraph
 * column, whose scaled value stands for its curve, or has its curve evaluated at its variable
 * converted to MW.
 */
#include "OPFDerivatives.h"

#include <flowcore/Load.h>

#include "CurveSlope.h"

double UnitCost(const OPFProblem& p, const std::vector<Bus>& buses, const double x[])
{
    double cost = 0.0;
    for (size_t k = 0; k < p.units.size(); ++k) {
        Generator& unit = *p.units[k];
        const double g = x[p.generation + k];
        // Writes x into the unit's active output, so generators keep the last point evaluated.
        unit.Output.real(g);
        const Epigraph& e = p.unitEpigraph[k];
        // With an epigraph column the cost is scale times that column; otherwise a g of 1.5 at
        // MVABase 100 is priced as 150 MW.
        cost += e.column >= 0 ? e.scale * x[e.column] : CostRise(unit.Cost, buses[p.unitBus[k]].MVABase * g);
    }
    return cost;
}

double UnitCostConstant(const OPFProblem& p)
{
    double constant = 0.0;
    for (const Generator* unit : p.units)
        constant += CostConstant(unit->Cost);
    return constant;
}

void AddGenerationDerivatives(const OPFProblem& p, const std::vector<Bus>& buses, const double x[],
                              DerivativeOrder order, double out[])
{
    for (size_t k = 0; k < p.units.size(); ++k) {
        const Epigraph& e = p.unitEpigraph[k];
        if (e.column >= 0) {
            // A linear epigraph term has first derivative scale and second derivative zero.
            out[e.column] += order == DerivativeOrder::First ? e.scale : 0.0;
            continue;
        }
        const CostCurve& curve = p.units[k]->Cost;
        const double base = buses[p.unitBus[k]].MVABase;
        const double y = base * x[p.generation + k];
        // Chain rule in y = base g: base times slope, or base squared times curvature.
        out[p.generation + k] +=
            order == DerivativeOrder::First ? base * Slope(curve, y) : base * base * Curvature(curve, y);
    }
}

double DemandBenefit(const OPFProblem& p, const std::vector<Bus>& buses, double PBase, const double x[])
{
    double benefit = 0.0;
    for (size_t i = 0; i < buses.size(); ++i)
        if (!buses[i].LoadPtrs.empty())
            benefit += p.demandEpigraph[i].column >= 0
                           ? -p.demandEpigraph[i].scale * x[p.demandEpigraph[i].column]
                           : CostRise(buses[i].LoadPtrs.front()->Cost, x[p.demand + i] * PBase);
    return benefit;
}

double DemandBenefitConstant(const std::vector<Bus>& buses)
{
    double constant = 0.0;
    for (size_t i = 0; i < buses.size(); ++i)
        if (!buses[i].LoadPtrs.empty())
            constant += CostConstant(buses[i].LoadPtrs.front()->Cost);
    return constant;
}

void AddDemandDerivatives(const OPFProblem& p, const std::vector<Bus>& buses, double PBase, const double x[],
                          DerivativeOrder order, double out[])
{
    for (size_t i = 0; i < buses.size(); ++i) {
        // Buses without loads add no term, matching DemandBenefit and DemandBenefitConstant.
        if (buses[i].LoadPtrs.empty())
            continue;
        const Epigraph& e = p.demandEpigraph[i];
        if (e.column >= 0) {
            out[e.column] += order == DerivativeOrder::First ? e.scale : 0.0;
            continue;
        }
        const CostCurve& curve = buses[i].LoadPtrs.front()->Cost;
        const double D = PBase * x[p.demand + i];
        // Negated because the benefit is maximised as minus a cost.
        out[p.demand + i] += order == DerivativeOrder::First ? -1.0 * PBase * Slope(curve, D)
                                                             : -1.0 * PBase * PBase * Curvature(curve, D);
    }
}
