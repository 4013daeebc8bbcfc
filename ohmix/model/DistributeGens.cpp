// Sharing of a bus's generation among its generators after a power flow.

#include "Bus.h"
#include "Generator.h"

#include <complex>

#include <BusTypes.h>

namespace {

// Share of a bus total for one generator: in proportion to its range
// (max - min) within the summed range of the bus's in-service generators,
// or an equal share among the count of them when the summed range is zero
// (fixed output, or upper limit equal to lower) and the ratio has no value.
double Share(double total, double unitRange, double summedRange, int inService)
{
    if (summedRange == 0.0)
        return total / inService;
    return total * unitRange / summedRange;
}

} // namespace

// For a generator bus, under voltage control (working type 2) or held at a
// reactive limit (5, 6), or the swing bus (3): writes into every in-service
// generator its share of Bus::GenSum, P and Q alike, in proportion to its
// range; shares are not added to the minima. A held bus's GenSum holds its
// limit, so its records add up to the generation the solution gives it (a
// single unit takes the limit). Load and isolated buses leave their
// generators untouched. Powers per unit on Bus::BaseMVA; the records receive
// MW and Mvar. Returns 0.
int Bus::DistributeGens()
{
    if (Type != BusType::Generator && Type != BusType::Swing && Type != BusType::AtReactiveMax
        && Type != BusType::AtReactiveMin)
        return 0;
    const std::complex<double> maxSum = SumGenMax();
    const std::complex<double> minSum = SumGenMin();
    const std::complex<double> range = maxSum - minSum;
    int inService = 0;
    for (const Generator* gen : Gens)
        inService += gen->GetStatus() != 0;

    for (Generator* gen : Gens) {
        if (gen->GetStatus() == 0)
            continue;
        const std::complex<double> unitRange =
            gen->GetMaxOutput(BaseMVA) - gen->GetMinOutput(BaseMVA);
        const double p = Share(GenSum.real(), unitRange.real(), range.real(), inService);
        const double q = Share(GenSum.imag(), unitRange.imag(), range.imag(), inService);
        gen->SetOutput(std::complex<double>(p, q), BaseMVA);
    }
    return 0;
}
