// Full Newton-Raphson AC power flow in polar coordinates, with generator
// reactive limits enforced in an outer loop.

#include "Net.h"

#include "NetCouplings.h"
#include "BusIsolation.h"
#include "ConsoleOutput.h"

#include <MismatchMaxima.h>
#include <NewtonStepper.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <BusTypes.h>
#include <ReactiveLimits.h>

namespace {

enum ResultColumn { Flag = 0, PMismatch = 1, QMismatch = 2, Iterations = 3 };

// Rounds of the reactive-limit check before a solution gives up settling.
const int MaxLimitRounds = 20;

// A generator bus whose in-service generators leave no reactive range.
bool FixedReactiveOutput(const Bus& bus)
{
    return bus.SumGenMin().imag() == bus.SumGenMax().imag();
}

} // namespace

// Solves the power flow from the working voltages as they stand (no flat
// start). Generator buses (element type 2) start under voltage control at
// their scheduled magnitude, except those without a reactive range, which
// the reactive-limit check puts at their limit for the whole solution, and
// those the last solution left at a limit that they still need (StartTypes),
// so that a solution of a solved, unchanged network changes no record.
// Then, in rounds: Newton-Raphson with the working types fixed until the
// mismatches meet the tolerances; afterwards a voltage-controlled bus whose
// reactive need reaches a limit is held at it (type 5 upper, 6 lower), and a
// held bus returns to voltage control once its voltage has crossed the set
// point (above it at the upper limit, below it at the lower); the next round
// solves the new types. The rounds end when no bus switches. NRMaxIter
// bounds the iterations of all rounds together; after MaxLimitRounds rounds,
// or with no iteration left, a solution whose limits still switch says so
// on the console and reports its last round.
//
// Each iteration solves  J [dtheta; dV] = Mismatch  with the sparse LU of
// the Jacobian J (assembled from the network's structure with the entries
// MakeJac writes; GetJac fills the dense matrix from the entries of the last
// iteration when read) and adds the corrections to the angles of buses
// 1 .. n-1 and to the magnitudes of the PQ buses. J is factored within the
// system that gives every bus a magnitude row, a PV bus's holding dV = 0
// (MagnitudeRows::AllBuses): its solution is J's, and its pattern stays
// when buses switch at their limits, so that one analysis of its 2 x 2 bus
// blocks (JacobianLU) lasts the whole solution. An isolated bus
// (BusIsolation.h) is out of the solve: zero mismatches, unit rows in J, no
// limit check; the rest of the network is solved around it. An island of two or more buses that the swing bus
// does not reach still makes J singular.
//
// Result, 1 x 4: flag, MaxPMis, MaxQMis (per unit), iterations of all
// rounds. Flag 1: the last iteration ran with a regular Jacobian; 0: the
// Jacobian was singular (a zero pivot of its pivoting LU factorisation) or
// the mismatches stopped being finite numbers (a NaN or inf among them is
// then the maximum reported: MismatchMaxima.h); -1: no iteration ran, or the
// network is not valid (then every column is -1).
// Unless the flag is 0 the solution is written back: swing generation,
// generator outputs (Bus::DistributeGens: at a bus held at a reactive limit
// each generator its own limit), bus records' voltages and the branch flows
// (LineFlows); an isolated bus other than the swing bus keeps its records.
// With flag 0 the records keep their values.
TNT::Matrix<double> Net::NewtonRaphson()
{
    TNT::Matrix<double> result(1, 4, -1.0);
    if (!Valid)
        return result;

    for (Bus* bus : Buses) {
        bus->LoadSum = bus->SumLoads();
        bus->GenSum = bus->SumGeneration();
    }
    MakeGB();
    BusCouplings couplings = CouplingsOf(*this);
    StartTypes(couplings);
    MismatchAtFixedTypes(couplings);
    result[0][PMismatch] = MaxPMis;
    result[0][QMismatch] = MaxQMis;
    result[0][Iterations] = 0;
    if (!FiniteMismatches(MaxPMis, MaxQMis))
        result[0][Flag] = 0;

    int iterations = 0;
    Newton->BeginSolution();
    for (int round = 1; result[0][Flag] != 0; ++round) {
        if (!IterateRound(result, iterations, couplings) || result[0][Flag] == 0)
            break;
        const std::vector<std::pair<int, int>> switches = LimitSwitches();
        if (switches.empty())
            break;
        if (round == MaxLimitRounds || iterations >= NRMaxIter) {
            ConsoleErr("Reactive limits not settled after " + std::to_string(round)
                           + " rounds of Newton-Raphson\n",
                       std::cerr);
            break;
        }
        ApplySwitches(switches);
        MismatchAtFixedTypes(couplings);
        result[0][PMismatch] = MaxPMis;
        result[0][QMismatch] = MaxQMis;
        if (!FiniteMismatches(MaxPMis, MaxQMis))
            result[0][Flag] = 0;
    }

    if (result[0][Flag] == 0)
        return result;

    const int n = static_cast<int>(Buses.size());
    if (n > 0) {
        Bus* swing = Buses[0];
        swing->GenSum = NetInj(0) + swing->SumLoads();
        swing->DistributeGens();
    }
    for (int i = 1; i < n; ++i) {
        Bus* bus = Buses[i];
        if (Isolated(*bus))
            continue;
        bus->DistributeGens();
        bus->SetVoltage(std::complex<double>(bus->VoltMag, bus->VoltAngle));
    }
    LineFlows();
    return result;
}

// Working type := element type (ResetTypes), then for buses 1 .. n-1 of
// element type 2, at the voltages as they stand: without a reactive range,
// at their limit; left at a limit by the last solution and still needing it
// within NRMaxQMis (TypeAtStart), held there at their magnitude; all others,
// isolated ones included, at their scheduled magnitude under voltage
// control.
void Net::StartTypes(BusCouplings& couplings)
{
    std::vector<int> left;
    for (const Bus* bus : Buses)
        left.push_back(bus->Type);
    ResetTypes();
    RefreshCouplings(couplings, *this);
    const int n = static_cast<int>(Buses.size());
    for (int i = 1; i < n; ++i) {
        Bus* bus = Buses[i];
        if (bus->GetType() != BusType::Generator)
            continue;
        if (FixedReactiveOutput(*bus)) {
            CheckQLimits(i);
            continue;
        }
        const double qMin = bus->SumGenMin().imag();
        const double qMax = bus->SumGenMax().imag();
        const double need = couplings.Injection(i).imag() + bus->LoadSum.imag();
        bus->Type = TypeAtStart(left[i], couplings.isolated[i], need, qMin, qMax, NRMaxQMis);
        EnterType(
            bus->Type, qMin, qMax, bus->GetVoltage().real(), [bus](double q) { bus->GenSum.imag(q); },
            [bus](double v) { bus->VoltMag = v; });
    }
}

// Newton-Raphson iterations at the present working types while the
// mismatches exceed the tolerances and iterations < NRMaxIter, updating the
// result's columns. True when the mismatches met the tolerances. The
// Jacobian of each iteration takes the storage of the last one's and the
// trigonometric functions of the last mismatch, at the same voltages.
bool Net::IterateRound(TNT::Matrix<double>& result, int& iterations, BusCouplings& couplings)
{
    const int n = static_cast<int>(Buses.size());
    const auto unmet = [this] { return NRMaxPMis < MaxPMis || NRMaxQMis < MaxQMis; };
    const int angles = std::max(n - 1, 0);
    std::vector<double> correction;
    while (result[0][Flag] != 0 && unmet() && iterations < NRMaxIter) {
        Jac.newsize(0, 0); // GetJac: the last iteration's, also a singular one
        const bool fullRank = Newton->Step(
            couplings, PQIndx, [this](int i) { return Buses[i]->Injection; },
            [this](int r) { return Mismatch[r][0]; }, correction);
        result[0][Flag] = fullRank ? 1 : 0;
        result[0][PMismatch] = MaxPMis;
        result[0][QMismatch] = MaxQMis;
        result[0][Iterations] = iterations;
        if (!fullRank)
            break;

        for (int i = 1; i < n; ++i)
            Buses[i]->VoltAngle += correction[i - 1];
        for (const int p : PQIndx)
            Buses[p]->VoltMag += correction[angles + p - 1];

        MismatchAtFixedTypes(couplings);
        ++iterations;
        result[0][PMismatch] = MaxPMis;
        result[0][QMismatch] = MaxQMis;
        result[0][Iterations] = iterations;
        if (!FiniteMismatches(MaxPMis, MaxQMis))
            result[0][Flag] = 0;
    }
    return !unmet();
}

// The limit check after a round, on the solved state (ReactiveLimits.h), of
// the buses under voltage control or held at a limit, with the reactive
// generation they need; buses without a reactive range stay at their limit.
// The swing bus and isolated buses are never checked.
std::vector<std::pair<int, int>> Net::LimitSwitches() const
{
    std::vector<std::pair<int, int>> switches;
    const int n = static_cast<int>(Buses.size());
    for (int i = 1; i < n; ++i) {
        const Bus* bus = Buses[i];
        if (bus->GetType() != BusType::Generator || Isolated(*bus))
            continue;
        const int type = TypeAfterRound(bus->Type, bus->GenSum.imag(), bus->SumGenMin().imag(),
                                        bus->SumGenMax().imag(), bus->VoltMag, bus->GetVoltage().real());
        if (type != bus->Type)
            switches.emplace_back(i, type);
    }
    return switches;
}

// A bus going to a limit generates it from now on; one returning to voltage
// control takes its set point.
void Net::ApplySwitches(const std::vector<std::pair<int, int>>& switches)
{
    for (const auto& [i, type] : switches) {
        Bus* bus = Buses[i];
        bus->Type = type;
        EnterType(
            type, bus->SumGenMin().imag(), bus->SumGenMax().imag(), bus->GetVoltage().real(),
            [bus](double q) { bus->GenSum.imag(q); }, [bus](double v) { bus->VoltMag = v; });
    }
}
