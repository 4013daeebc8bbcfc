// Bus::DistributeGens: the least-cost sharing of a bus's active generation
// among its in-service generators.
#include <flowcore/Bus.h>
#include <flowcore/Generator.h>

#include "BusDispatch.h"

// Shares P (per unit) among the bus's in-service generators within their
// PMin..PMax at least total cost (DispatchAtLeastCost of BusDispatch.h),
// writes the shares into their outputs and the bus sums, and returns that
// cost (unit of the supply curves). One generator takes all of P, limits
// aside; a bus without in-service generators returns 0 and changes nothing.
// Where the dispatch is refused its message is written, the outputs stay
// and the result is 0.
double Bus::DistributeGens(double P)
{
    const std::vector<Generator*> units = InServiceGens(GenPtrs);
    if (units.empty())
        return 0.0;
    Dispatch dispatch;
    if (ShareBusGeneration(*this, units, P, dispatch))
        for (size_t k = 0; k < units.size(); ++k)
            units[k]->Output.real(dispatch.X[k]);
    SumGens();
    return dispatch.Cost;
}
