// Sharing of a bus's generation among its generators after a power flow.

#include "Bus.h"
#include "Generator.h"

#include <complex>
#include <vector>

#include <BusTypes.h>
#include <GenerationShares.h>

// Writes the solution's generation into the records of the bus's in-service
// generators; out-of-service generators keep their records. Powers per unit
// on Bus::BaseMVA; the records hold MW and Mvar.
// - At the swing bus (working type 3) Bus::GenSum is shared among them,
//   MW and Mvar, by GenerationShares (GenerationShares.h): each its lower
//   limit and a share of the rest in proportion to its range, or, where
//   the ranges add up to zero, what it gave before and an equal part of the
//   change.
// - Under voltage control (2) each keeps its scheduled MW, the bus's MW
//   being given, and the Mvar are shared so.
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
    std::vector<double> beforeP, beforeQ, minP, minQ, maxP, maxQ;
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
        const std::complex<double> maximum = gen->GetMaxOutput(BaseMVA);
        maxP.push_back(maximum.real());
        maxQ.push_back(maximum.imag());
    }
    const std::vector<double> p =
        Type == BusType::Swing ? GenerationShares(GenSum.real(), minP, maxP, beforeP) : beforeP;
    const std::vector<double> q = GenerationShares(GenSum.imag(), minQ, maxQ, beforeQ);
    for (std::size_t k = 0; k < units.size(); ++k)
        units[k]->SetOutput({p[k], q[k]}, BaseMVA);  // unchanged parts keep the record as read
    return 0;
}
