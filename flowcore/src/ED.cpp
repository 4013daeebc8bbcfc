// Net::ED: economic dispatch of the total load among the in-service generators.
#include "ED.h"

#include <flowcore/Net.h>

#include "BusDispatch.h"
#include "NoBuses.h"

// Shares the total load (every bus, all three load parts, per unit) among the
// in-service generators within their PMin..PMax at least cost, priced at
// PBase (DispatchAtLeastCost of BusDispatch.h, infinite limits counting
// as their stand-ins); the outputs and the bus sums take the result. Where
// the dispatch is refused, or without buses (NoBuses.h), a message is
// written and the outputs and bus sums stay as they were.
void Net::ED()
{
    if (RefusedWithoutBuses(*this, "ED"))
        return;
    DispatchTotalLoad(*this, true);
}

bool DispatchTotalLoad(Net& net, bool report)
{
    double totalLoad = 0.0;
    for (Bus& bus : net.Buses())
        totalLoad += bus.SumLoads().real();
    std::vector<Generator*> units;
    for (Generator& gen : net.Gens())
        if (gen.InService())
            units.push_back(&gen);
    Dispatch dispatch;
    if (!DispatchAtLeastCost(units, net.PBase(), totalLoad, dispatch, report))
        return false;
    for (size_t k = 0; k < units.size(); ++k)
        units[k]->Output.real(dispatch.X[k]);
    for (Bus& bus : net.Buses())
        bus.SumGens();
    return true;
}
