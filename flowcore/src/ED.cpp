// Net::ED: economic dispatch of the total load among all generators.
#include <flowcore/Net.h>

#include "MinimiseFixedSum.h"

namespace {

// The network being dispatched; read only by its objective.
Net* EDNet = nullptr;

// Sets generator k's active output to x[k] (per unit) and sums the costs at
// PBase * x[k] (MW).
void EDObjective(int, double x[], double* f)
{
    Net& net = *EDNet;
    double cost = 0.0;
    std::vector<Generator>& gens = net.Gens();
    for (size_t k = 0; k < gens.size(); ++k) {
        gens[k].Output.real(x[k]);
        cost += gens[k].Cost.Cost(net.PBase() * x[k]);
    }
    *f = cost;
}

} // namespace

// Shares the total load (every bus, all three load parts, per unit) among all
// generators within their PMin..PMax at least cost; the outputs and the bus
// sums take the result. Without a solution the message is written and the
// bus sums stay as they were.
void Net::ED()
{
    EDNet = this;
    double totalLoad = 0.0;
    for (Bus& bus : Buses_)
        totalLoad += bus.SumLoads().real();
    std::vector<double> lower, upper, x;
    for (const Generator& gen : Gens_) {
        lower.push_back(gen.PMin);
        upper.push_back(gen.PMax);
    }
    double cost = 0.0;
    if (!MinimiseFixedSum(EDObjective, lower, upper, totalLoad, x, cost)) {
        NetError(__FILE__, __LINE__, "Requested generation cannot be distributed.");
        return;
    }
    for (Bus& bus : Buses_)
        bus.SumGens();
}
