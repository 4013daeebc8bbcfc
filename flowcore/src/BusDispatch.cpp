#include "BusDispatch.h"

#include "CurveSlope.h"

std::vector<Generator*> InServiceGens(const std::vector<Generator*>& gens)
{
    std::vector<Generator*> units;
    for (Generator* gen : gens)
        if (gen->InService())
            units.push_back(gen);
    return units;
}

void InServiceLimits(const Bus& bus, double& lower, double& upper)
{
    lower = upper = 0.0;
    for (const Generator* gen : bus.GenPtrs)
        if (gen->InService()) {
            lower += gen->PMin;
            upper += gen->PMax;
        }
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
    std::vector<DispatchUnit> shares;
    for (const Generator* gen : units)
        shares.push_back({&gen->Cost, gen->PMin, gen->PMax});
    return DispatchFixedSum(shares, base, P, dispatch);
}
