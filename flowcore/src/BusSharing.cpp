#include <flowcore/Bus.h>

#include <flowcore/Generator.h>

#include <GenerationShares.h>

namespace {

// Shares total among the generators in service by GenerationShares, from
// their lower limits minimum(gen), upper limits maximum(gen) and outputs
// before(gen). Generators out of service keep their outputs.
template <typename Minimum, typename Maximum, typename Before, typename Assign>
void ShareInService(std::vector<Generator*>& gens, double total, Minimum minimum, Maximum maximum, Before before,
                    Assign assign)
{
    std::vector<Generator*> units;
    std::vector<double> minima, maxima, outputs;
    for (Generator* gen : gens) {
        if (gen->InService()) {
            units.push_back(gen);
            minima.push_back(minimum(*gen));
            maxima.push_back(maximum(*gen));
            outputs.push_back(before(*gen));
        }
    }
    const std::vector<double> shares = GenerationShares(total, minima, maxima, outputs);
    for (std::size_t k = 0; k < units.size(); ++k)
        assign(*units[k], shares[k]);
}

}  // namespace

double Bus::ShareGensP(double P)
{
    ShareInService(
        GenPtrs, P, [](const Generator& g) { return g.PMin; }, [](const Generator& g) { return g.PMax; },
        [](const Generator& g) { return g.Output.real(); }, [](Generator& g, double p) { g.Output.real(p); });
    return 0.0;
}

double Bus::ShareGensQ(double Q)
{
    ShareInService(
        GenPtrs, Q, [](const Generator& g) { return g.QMin; }, [](const Generator& g) { return g.QMax; },
        [](const Generator& g) { return g.Output.imag(); }, [](Generator& g, double q) { g.Output.imag(q); });
    return 0.0;
}

double Bus::DistributeGensQ(double /*Q*/)
{
    // No reactive cost model exists: the reactive outputs stay as they are.
    return 0.0;
}
