// Sharing of a bus's generation among its generators after a power flow.

#include "Bus.h"
#include "Generator.h"

#include <complex>
#include <vector>

#include <BusTypes.h>
#include <GenerationShares.h>

namespace {

// Share of an amount for one generator in proportion to its range
// (max - min) within the summed range of the bus's in-service generators.
double ShareByRange(double total, double unitRange, double summedRange)
{
    return total * unitRange / summedRange;
}

} // namespace

// Writes the solution's generation into the records of the bus's in-service
// generators; out-of-service generators keep their records. Powers per unit
// on Bus::BaseMVA; the records hold MW and Mvar.
// - Under voltage control (working type 2) and at the swing bus (3): each
//   takes its lower limit and a share of what Bus::GenSum asks beyond the
//   summed lower limits in proportion to its range, P and Q alike, so that
//   it stays within its own limits; where the summed range is zero, in
//   proportion to its output before the solution (GenerationShares.h), so
//   fixed units keep their output when the bus's total is unchanged.
// - Held at a reactive limit (5, 6): each takes its own upper (5) or lower
//   (6) reactive limit, which add up to the bus's held GenSum, and keeps its
//   MW.
// Load and isolated buses leave their generators untouched. Returns 0.
int Bus::DistributeGens()
{
    if (HeldAtReactiveLimit(Type)) {
        // The limits as the records hold them (Mvar), so that each record
        // reads its own limit exactly.
        for (Generator* gen : Gens) {
            if (gen->GetStatus() == 0)
                continue;
            const double q =
                HeldReactiveOutput(Type, gen->GetMinOutput(1.0).imag(), gen->GetMaxOutput(1.0).imag());
            gen->SetOutput({gen->GetOutput(1.0).real(), q}, 1.0);
        }
        return 0;
    }
    if (Type != BusType::Generator && Type != BusType::Swing)
        return 0;

    std::vector<Generator*> units;
    std::vector<double> beforeP, beforeQ, minP, minQ;
    for (Generator* gen : Gens) {
        if (gen->GetStatus() == 0)
            continue;
        units.push_back(gen);
        const std::complex<double> before = gen->GetOutput(BaseMVA);
        beforeP.push_back(before.real());
        beforeQ.push_back(before.imag());
        const std::complex<double> minimum = gen->GetMinOutput(BaseMVA);
        minP.push_back(minimum.real());
        minQ.push_back(minimum.imag());
    }
    const std::complex<double> summedRange = SumGenMax() - SumGenMin();
    const auto unitRange = [this, &units](std::size_t k) {
        return units[k]->GetMaxOutput(BaseMVA) - units[k]->GetMinOutput(BaseMVA);
    };
    const std::vector<double> p =
        GenerationShares(GenSum.real(), summedRange.real(), minP, beforeP, [&](std::size_t k, double excess) {
            return ShareByRange(excess, unitRange(k).real(), summedRange.real());
        });
    const std::vector<double> q =
        GenerationShares(GenSum.imag(), summedRange.imag(), minQ, beforeQ, [&](std::size_t k, double excess) {
            return ShareByRange(excess, unitRange(k).imag(), summedRange.imag());
        });
    for (std::size_t k = 0; k < units.size(); ++k)
        units[k]->SetOutput({p[k], q[k]}, BaseMVA);  // unchanged parts keep the record as read
    return 0;
}
