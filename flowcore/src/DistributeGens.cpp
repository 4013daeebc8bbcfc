// Bus::DistributeGens: the least-cost sharing of a bus's active generation
// among its generators.
#include <flowcore/Bus.h>
#include <flowcore/Generator.h>
#include <flowcore/NetError.h>

#include "MinimiseFixedSum.h"

namespace {

// The bus being shared; read only by its objective during the minimisation.
Bus* DistributeGensBus = nullptr;

// Sets the generators' active outputs to x (per unit) and sums their costs at
// MVABase * x (MW).
void DistributeGensObjective(int, double x[], double* f)
{
    Bus& bus = *DistributeGensBus;
    double cost = 0.0;
    for (size_t k = 0; k < bus.GenPtrs.size(); ++k) {
        Generator& gen = *bus.GenPtrs[k];
        gen.Output.real(x[k]);
        cost += gen.Cost.Cost(bus.MVABase * x[k]);
    }
    *f = cost;
}

} // namespace

// Shares P (per unit) among the bus's generators within their PMin..PMax at
// least total cost, writes the shares into their outputs and the bus sums,
// and returns that cost (unit of the supply curves). One generator takes all
// of P, limits aside; a bus without generators returns 0 and changes nothing.
double Bus::DistributeGens(double P)
{
    if (GenPtrs.empty())
        return 0.0;
    if (GenPtrs.size() == 1) {
        Generator& gen = *GenPtrs.front();
        const double cost = gen.Cost.Cost(MVABase * P);
        gen.Output.real(P);
        SumGens();
        return cost;
    }
    std::vector<double> lower, upper, x;
    for (const Generator* gen : GenPtrs) {
        lower.push_back(gen->PMin);
        upper.push_back(gen->PMax);
    }
    DistributeGensBus = this;
    double cost = 0.0;
    if (MinimiseFixedSum(DistributeGensObjective, lower, upper, P, x, cost)) {
        for (size_t k = 0; k < GenPtrs.size(); ++k)
            GenPtrs[k]->Output.real(x[k]);
    } else {
        NetError(__FILE__, __LINE__, "Requested generation cannot be distributed.");
    }
    SumGens();
    return cost;
}
