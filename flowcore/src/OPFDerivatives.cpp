#include "OPFDerivatives.h"

#include <flowcore/Load.h>

#include "CurveSlope.h"

double UnitCost(const OPFProblem& p, const std::vector<Bus>& buses, const double x[])
{
    double cost = 0.0;
    for (size_t k = 0; k < p.units.size(); ++k) {
        Generator& unit = *p.units[k];
        const double g = x[p.generation + k];
        unit.Output.real(g);
        cost += unit.Cost.Cost(buses[p.unitBus[k]].MVABase * g);
    }
    return cost;
}

void AddGenerationDerivatives(const OPFProblem& p, const std::vector<Bus>& buses, const double x[],
                              DerivativeOrder order, double out[])
{
    for (size_t k = 0; k < p.units.size(); ++k) {
        const CostCurve& curve = p.units[k]->Cost;
        const double base = buses[p.unitBus[k]].MVABase;
        const double y = base * x[p.generation + k];
        out[p.generation + k] +=
            order == DerivativeOrder::First ? base * Slope(curve, y) : base * base * Curvature(curve, y);
    }
}

void AddDemandDerivatives(const std::vector<Bus>& buses, double PBase, const double x[], int demand, double sign,
                          DerivativeOrder order, double out[])
{
    for (size_t i = 0; i < buses.size(); ++i) {
        if (buses[i].LoadPtrs.empty())
            continue;
        const CostCurve& curve = buses[i].LoadPtrs.front()->Cost;
        const double D = PBase * x[demand + i];
        out[demand + i] += order == DerivativeOrder::First ? sign * PBase * Slope(curve, D)
                                                           : sign * PBase * PBase * Curvature(curve, D);
    }
}
