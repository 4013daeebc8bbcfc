#include <flowcore/Net.h>

#include <cmath>
#include <vector>

#include "BusIsolation.h"
#include "NetCouplings.h"
#include "NetInternals.h"

#include <BusTypes.h>
#include <ReactiveLimits.h>

namespace {

// Reactive generation a bus needs at its present injection: load Q + Inj.Q.
double ReactiveNeed(Bus& bus)
{
    return bus.SumLoads().imag() + bus.Inj.imag();
}

// What bus takes on with type (ReactiveLimits.h), its type left as it is.
void EnterType(int type, Bus& bus)
{
    ::EnterType(
        type, bus.QMinSum, bus.QMaxSum, bus.VM(), [&bus](double q) { bus.GenSum.imag(q); },
        [&bus](double v) { bus.V.real(v); });
}

// The type a bus takes after a solved round (ReactiveLimits.h); an
// isolated bus, out of the solve, stays as it is.
int TypeAfterRound(Bus& bus)
{
    if (Isolated(bus))
        return bus.Type;
    return ::TypeAfterRound(bus.Type, ReactiveNeed(bus), bus.QMinSum, bus.QMaxSum, bus.V.real(), bus.VM());
}

}  // namespace

// Reactive-limit check of bus index (types 2, 4, 5, 6): Qg = load Q + Inj.Q
// (the injection of the last NetInj) becomes GenSum.Q; at or above QMaxSum
// the bus is held there as type 5, at or below QMinSum as type 6, strictly
// between it is a type 2 bus at |V| = VM. Returns the new type, 1 or 3
// unchanged, or 0 when Qg is not a number (|V| then VM, type unchanged).
// Gauss-Seidel checks every bus so in every sweep; Newton-Raphson switches
// between its rounds instead (SwitchQLimits).
int Net::CheckQLimits(int index)
{
    if (index < 0 || index >= static_cast<int>(Buses_.size()))
        return 0;
    Bus& bus = Buses_[index];
    if (bus.Type == BusType::Load || bus.Type == BusType::Swing)
        return bus.Type;
    const double qg = ReactiveNeed(bus);
    bus.GenSum.imag(qg);
    const int type = TypeAtNeed(qg, bus.QMinSum, bus.QMaxSum);
    EnterType(type, bus);
    if (std::isnan(qg))
        return 0;
    bus.Type = type;
    return type;
}

// Checks every non-swing bus that is not a load bus. Returns 0.
int Net::CheckQLimits()
{
    for (int i = 1; i < static_cast<int>(Buses_.size()); ++i)
        if (Buses_[i].Type != BusType::Load)
            CheckQLimits(i);
    return 0;
}

// The bus types a solution starts from (ReactiveLimits.h), at the voltages
// the network holds and the couplings gathered last: a bus whose limits are
// equal can control nothing and is held at them; a bus an earlier solution
// left at a limit stays there, at its voltage, while its need at these
// voltages reaches it within NRMaxQMis (TypeAtStart); every other
// voltage-controlled bus, an isolated one included, is at its set point VM.
void Net::StartQLimits()
{
    std::vector<int> left;
    for (const Bus& bus : Buses_)
        left.push_back(bus.Type);
    ResetTypes();
    BusCouplings& couplings = Internals_->couplings;
    RefreshCouplings(couplings, *this);
    for (int i = 1; i < static_cast<int>(Buses_.size()); ++i) {
        Bus& bus = Buses_[i];
        if (bus.Type != BusType::Generator)
            continue;
        if (bus.QMinSum == bus.QMaxSum)
            bus.Type = BusType::AtReactiveMax;
        else
            bus.Type = TypeAtStart(left[i], couplings.isolated[i],
                                   couplings.loads[i].imag() + couplings.Injection(i).imag(), bus.QMinSum,
                                   bus.QMaxSum, NRMaxQMis_);
        EnterType(bus.Type, bus);
    }
}

// After a solved round (DelPQ has the injections at its voltages): every bus
// of buses 1..n-1 takes its type after the round (TypeAfterRound). A bus held
// at a limit produces that limit, a bus back at voltage control gets |V| =
// VM. Returns the number of buses whose type changed.
int Net::SwitchQLimits()
{
    int changed = 0;
    for (int i = 1; i < static_cast<int>(Buses_.size()); ++i) {
        Bus& bus = Buses_[i];
        const int type = TypeAfterRound(bus);
        if (type == bus.Type)
            continue;
        bus.Type = type;
        EnterType(type, bus);
        ++changed;
    }
    return changed;
}

// True when no bus would change its type after the present round.
bool Net::QLimitsSettled()
{
    for (int i = 1; i < static_cast<int>(Buses_.size()); ++i)
        if (TypeAfterRound(Buses_[i]) != Buses_[i].Type)
            return false;
    return true;
}
