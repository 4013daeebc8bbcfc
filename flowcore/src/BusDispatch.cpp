#include "BusDispatch.h"

#include "CurveSlope.h"

#include <GenerationShares.h>

std::vector<Generator*> InServiceGens(const std::vector<Generator*>& gens)
{
    std::vector<Generator*> units;
    for (Generator* gen : gens)
        if (gen->InService())
            units.push_back(gen);
    return units;
}

std::vector<DispatchUnit> StandInUnits(const std::vector<Generator*>& units, double total)
{
    std::vector<double> minima, maxima, before;
    for (const Generator* gen : units) {
        minima.push_back(gen->PMin);
        maxima.push_back(gen->PMax);
        before.push_back(gen->Output.real());
    }
    ReplaceInfiniteLimits(total, minima, maxima, before);
    std::vector<DispatchUnit> shares;
    for (std::size_t k = 0; k < units.size(); ++k)
        shares.push_back({&units[k]->Cost, minima[k], maxima[k]});
    return shares;
}

bool ShareBusGeneration(const Bus& bus, const std::vector<Generator*>& units, double P, Dispatch& dispatch)
{
    dispatch = Dispatch();
    if (units.empty())
        return true;
    const double base = bus.MVABase;
    if (units.size() == 1) {
        const CostCurve& curve = units.front()->Cost;
        dispatch.X = {P};
        dispatch.Cost = curve.Cost(base * P);
        dispatch.Marginal = base * Slope(curve, base * P);
        dispatch.Curvature = base * base * Curvature(curve, base * P);
        return true;
    }
    return DispatchFixedSum(StandInUnits(units, P), base, P, dispatch);
}
