#include <flowcore/Net.h>

#include <string>
#include <utility>
#include <vector>

#include <MismatchMaxima.h>
#include <NewtonStepper.h>

#include "BusGeneration.h"
#include "NetInternals.h"
#include "NetJacobianEntries.h"
#include "NoBuses.h"
#include "OperatingPoint.h"

#include <BusTypes.h>

namespace {

// Rounds of Newton-Raphson at most; the reactive limits are not switched
// after the last.
const int QLimitRounds = 20;

}  // namespace

// Newton-Raphson AC power flow in polar form from the voltages held, with
// reactive limits as an outer loop, from the bus types of StartQLimits (a
// bus left at a limit that still needs it stays there): each round solves
// with the bus types fixed until the mismatches meet NRMaxPMis and
// NRMaxQMis; then generator buses whose reactive need breaks a limit are
// held at it (types 5, 6) and held buses whose voltage has passed the set
// point return to voltage control (SwitchQLimits); the rounds repeat until
// no bus changes. NRMaxIter bounds the iterations of all rounds together.
// When the limits have not settled after QLimitRounds rounds, the last
// round is kept and a line says so. Then the generation of every generator
// bus is shared among its generators (BusGeneration.h: at a bus held at a
// reactive limit each takes its own limit) and the line flows are
// computed. Returns the iterations of all rounds; NRMaxIter when the limit
// stopped a round or an iteration failed (a singular Jacobian, a mismatch
// that is not finite: MismatchMaxima.h). A failed solution sets NRFailed,
// puts the operating point back as it was before it (bus types, voltages
// and sums: OperatingPoint.h) and shares nothing; the line flows keep their
// values. A network without buses fails so at once (NoBuses.h).
int Net::NewtonRaphson()
{
    int iterations = 0;
    bool solved = false;
    NRFailed_ = false;
    NRConverged_ = false;
    if (RefusedWithoutBuses(*this, "NewtonRaphson")) {
        NRFailed_ = true;
        return NRMaxIter_;
    }
    const OperatingPoint before(*this);
    Internals_->newton.BeginSolution();  // one analysis of the factors serves every iteration
    Internals_->GatherCouplings(*this);
    StartQLimits();
    for (int round = 1;; ++round) {
        solved = NewtonRound(iterations);
        if (!solved)
            break;
        if (round == QLimitRounds) {
            if (!QLimitsSettled())
                NetError(__FILE__, __LINE__,
                         "Reactive limits have not settled after " + std::to_string(QLimitRounds) +
                             " rounds; the last round is kept.");
            break;
        }
        if (SwitchQLimits() == 0)
            break;
    }
    if (NRFailed_) {
        before.Restore(*this);
        return NRMaxIter_;
    }

    // Generation: the swing bus's active output, every generator bus's reactive
    // output, from its load and its injection at the final voltages.
    for (int i = 0; i < static_cast<int>(Buses_.size()); ++i) {
        Bus& bus = Buses_[i];
        if (bus.GenPtrs.empty())
            continue;
        ShareBusGeneration(bus, bus.SumLoads() + NetInj(i), i == Swing_, CostPAvailable_, CostQAvailable_);
        bus.SumGens();
    }
    LineFlows();
    NRConverged_ = solved;
    return solved ? iterations : NRMaxIter_;
}

// One round at fixed bus types: iterations solve J dx = Mismatch
// (NewtonStepper.h: Jac() forms the dense matrix of the last iteration when
// read) and update the angles of buses 1..n-1 and the magnitudes of the
// non-type-2 buses, until the mismatches meet the tolerances or iterations
// reaches NRMaxIter. The mismatches and the Jacobian come from the network's
// couplings (gathered anew when G and B are), the Jacobian of each iteration in the storage of the last one's. Adds
// its iterations to iterations; true when the mismatches met the tolerances.
// A singular Jacobian or mismatches that are not finite set NRFailed.
bool Net::NewtonRound(int& iterations)
{
    const int n = static_cast<int>(Buses_.size());
    MismatchAtCouplings();
    std::vector<double> dx;
    while (FiniteMismatches(MaxPMis_, MaxQMis_) && (MaxPMis_ > NRMaxPMis_ || MaxQMis_ > NRMaxQMis_)) {
        if (iterations >= NRMaxIter_)
            return false;
        if (!GBMade_) {
            MakeGB();
            Internals_->GatherCouplings(*this);
            MismatchAtCouplings();
        }
        Jac_ = TNT::Array2D<double>();  // Jac(): the last iteration's, also a singular one
        const bool regular = Internals_->newton.Step(
            Internals_->couplings, MagnitudeBuses(*this), [this](int i) { return Buses_[i].Inj; },
            [this](int r) { return Mismatch_[r]; }, dx);
        if (!regular) {
            NRFailed_ = true;
            return false;
        }
        for (int i = 1; i < n; ++i)
            Buses_[i].V.imag(Buses_[i].V.imag() + dx[i - 1]);
        for (int i = 1; i < n; ++i) {
            Bus& bus = Buses_[i];
            if (bus.Type != BusType::Generator)
                bus.V.real(bus.V.real() + dx[n - 2 + i]);
            else
                bus.V.real(bus.VM());
        }
        MismatchAtCouplings();
        ++iterations;
    }
    NRFailed_ = !FiniteMismatches(MaxPMis_, MaxQMis_);
    return !NRFailed_;
}
