/*
 * Splits a bus's solved generation among its generators: the swing bus shares the active part at
 * least cost or by range, then the reactive part is pinned at limits, cost-shared or range-shared.
 */
#include "BusGeneration.h"

#include <flowcore/Bus.h>
#include <flowcore/Generator.h>

#include <GenerationShares.h>

namespace {

void HoldAtReactiveLimit(Bus& bus)
{
    for (Generator* gen : bus.GenPtrs)
        if (gen->InService())
            gen->Output.imag(HeldReactiveOutput(bus.Type, gen->QB() / bus.MVABase, gen->QT() / bus.MVABase));
}

}  // namespace

void ShareBusGeneration(Bus& bus, std::complex<double> S, bool swing, bool costPAvailable, bool costQAvailable)
{
    if (swing) {
        if (costPAvailable)
            bus.DistributeGens(S.real());
        else
            bus.ShareGensP(S.real());
    }
    if (HeldAtReactiveLimit(bus.Type))
        HoldAtReactiveLimit(bus);
    else if (costQAvailable)
        bus.DistributeGensQ(S.imag());
    else
        bus.ShareGensQ(S.imag());
}
