#include <flowcore/Bus.h>

#include <flowcore/Generator.h>

namespace {

// Shares total among the generators in service in proportion to
// range(gen); equal shares when the ranges sum to 0, where proportions are
// not defined. Generators out of service keep their outputs.
template <typename Range, typename Assign>
void ShareByRange(std::vector<Generator*>& gens, double total, Range range, Assign assign)
{
    double rangeSum = 0.0;
    int sharing = 0;
    for (const Generator* gen : gens) {
        if (gen->InService()) {
            rangeSum += range(*gen);
            ++sharing;
        }
    }
    for (Generator* gen : gens) {
        if (!gen->InService())
            continue;
        const double share = rangeSum != 0.0 ? range(*gen) / rangeSum : 1.0 / sharing;
        assign(*gen, total * share);
    }
}

}  // namespace

double Bus::ShareGensP(double P)
{
    ShareByRange(
        GenPtrs, P, [](const Generator& g) { return g.PMax - g.PMin; },
        [](Generator& g, double p) { g.Output.real(p); });
    return 0.0;
}

double Bus::ShareGensQ(double Q)
{
    ShareByRange(
        GenPtrs, Q, [](const Generator& g) { return g.QMax - g.QMin; },
        [](Generator& g, double q) { g.Output.imag(q); });
    return 0.0;
}

double Bus::DistributeGensQ(double /*Q*/)
{
    // No reactive cost model exists: the reactive outputs stay as they are.
    return 0.0;
}
