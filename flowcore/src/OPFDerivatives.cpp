#include "OPFDerivatives.h"

#include <flowcore/Load.h>

#include "BusDispatch.h"
#include "CurveSlope.h"

void AddGenerationDerivatives(const std::vector<Bus>& buses, const double x[], int generation, DerivativeOrder order,
                              double out[])
{
    for (size_t i = 0; i < buses.size(); ++i) {
        const std::vector<Generator*> units = InServiceGens(buses[i].GenPtrs);
        Dispatch dispatch;
        if (units.empty() || !ShareBusGeneration(buses[i], units, x[generation + i], dispatch))
            continue;
        out[generation + i] += order == DerivativeOrder::First ? dispatch.Marginal : dispatch.Curvature;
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
