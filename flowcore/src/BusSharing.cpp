#include <flowcore/Bus.h>

#include <flowcore/Generator.h>

#include <GenerationShares.h>

namespace {

// Shares total among the generators in service: each its lower limit
// minimum(gen) and a share of the rest in proportion to range(gen); where
// the ranges sum to 0 in proportion to before(gen), their outputs held
// (GenerationShares.h). Generators out of service keep their outputs.
template <typename Range, typename Minimum, typename Before, typename Assign>
void ShareByRange(std::vector<Generator*>& gens, double total, Range range, Minimum minimum, Before before,
                  Assign assign)
{
    double rangeSum = 0.0;
    std::vector<Generator*> units;
    std::vector<double> minima, outputs;
    for (Generator* gen : gens) {
        if (gen->InService()) {
            rangeSum += range(*gen);
            units.push_back(gen);
            minima.push_back(minimum(*gen));
            outputs.push_back(before(*gen));
        }
    }
    const std::vector<double> shares =
        GenerationShares(total, rangeSum, minima, outputs, [&](std::size_t k, double excess) {
            return excess * (range(*units[k]) / rangeSum);
        });
    for (std::size_t k = 0; k < units.size(); ++k)
        assign(*units[k], shares[k]);
}

}  // namespace

double Bus::ShareGensP(double P)
{
    ShareByRange(
        GenPtrs, P, [](const Generator& g) { return g.PMax - g.PMin; }, [](const Generator& g) { return g.PMin; },
        [](const Generator& g) { return g.Output.real(); }, [](Generator& g, double p) { g.Output.real(p); });
    return 0.0;
}

double Bus::ShareGensQ(double Q)
{
    ShareByRange(
        GenPtrs, Q, [](const Generator& g) { return g.QMax - g.QMin; }, [](const Generator& g) { return g.QMin; },
        [](const Generator& g) { return g.Output.imag(); }, [](Generator& g, double q) { g.Output.imag(q); });
    return 0.0;
}

double Bus::DistributeGensQ(double /*Q*/)
{
    // No reactive cost model exists: the reactive outputs stay as they are.
    return 0.0;
}
