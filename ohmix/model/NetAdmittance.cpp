// Bus admittance matrices, bus injections, the generator reactive-limit check
// and the mismatch vector of the Newton-Raphson power flow. Everything is in
// per unit on Net::PBase, angles in radians; matrices are addressed by bus
// index (0 = swing bus).

#include "Net.h"

#include "NetCouplings.h"
#include "BusIsolation.h"
#include "DenseSize.h"

#include <InjectionTerms.h>
#include <MismatchMaxima.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include <BusTypes.h>
#include <ReactiveLimits.h>

// Builds Y = G + jB = Ybus by its entries, unless GBMade is set:
//   Y[f][t] += Yij, Y[t][f] += Yji          for every branch (parallels add)
//   Y[i][i] += Bus::SelfAdmittance           fixed shunt + branch ends
//   B[k][k] += BINIT / PBase                 for every switched shunt
// Each entry is the sum of its contributions in this order, as in a zeroed
// dense matrix. The contributions are placed by row as they are made (so
// the order within a row stays) into the arrays Y keeps. Lets the dense
// copies of G and B go.
bool Net::MakeGB()
{
    if (GBMade)
        return true;
    const int n = static_cast<int>(Buses.size());
    std::vector<int> shuntBus;
    shuntBus.reserve(ShuntMap.size());
    for (const auto& entry : ShuntMap)
        shuntBus.push_back(FindBusIndex(entry.second->GetBus()));

    std::vector<int> rowStart(n + 1, 0);
    for (const auto& entry : BranchMap) {
        ++rowStart[entry.second->FromIndex + 1];
        ++rowStart[entry.second->ToIndex + 1];
    }
    for (int i = 0; i < n; ++i)
        ++rowStart[i + 1];
    for (const int k : shuntBus)
        if (k >= 0)
            ++rowStart[k + 1];
    for (int r = 0; r < n; ++r)
        rowStart[r + 1] += rowStart[r];
    std::vector<int> columns(rowStart[n]);
    std::vector<std::complex<double>> values(rowStart[n]);
    // next[r]: where the next contribution to row r goes.
    std::vector<int> next(rowStart.begin(), rowStart.end() - 1);
    const auto put = [&](int row, int column, std::complex<double> value) {
        columns[next[row]] = column;
        values[next[row]++] = value;
    };

    for (const auto& entry : BranchMap) {
        const Branch* branch = entry.second;
        const int f = branch->FromIndex;
        const int t = branch->ToIndex;
        put(f, t, branch->GetYij());
        put(t, f, branch->GetYji());
    }
    for (int i = 0; i < n; ++i)
        put(i, i, Buses[i]->SelfAdmittance());
    auto k = shuntBus.begin();
    for (const auto& entry : ShuntMap) {
        if (*k >= 0)
            put(*k, *k, std::complex<double>(0.0, entry.second->GetSusceptance(PBase)));
        ++k;
    }
    Y = SparseRows<std::complex<double>>(std::move(rowStart), std::move(columns),
                                         std::move(values));
    G.newsize(0, 0);
    B.newsize(0, 0);
    GFilled = false;
    BFilled = false;
    GBMade = true;
    return true;
}

namespace {

// dense := part of every entry of y, zeros elsewhere; sized and zeroed in
// place, so no second n x n matrix is held meanwhile. Left empty when n x n
// is more than a TNT matrix can hold.
template <class Part>
void FillDense(const SparseRows<std::complex<double>>& y, TNT::Matrix<double>& dense, Part part)
{
    if (!DenseSizeFits(y.Size(), y.Size())) {
        dense.newsize(0, 0);
        return;
    }
    dense.newsize(y.Size(), y.Size());
    dense = 0.0;
    y.FillDense(dense, part);
}

} // namespace

const TNT::Matrix<double>& Net::GetG() const
{
    if (!GFilled) {
        FillDense(Y, G, [](std::complex<double> y) { return y.real(); });
        GFilled = true;
    }
    return G;
}

const TNT::Matrix<double>& Net::GetB() const
{
    if (!BFilled) {
        FillDense(Y, B, [](std::complex<double> y) { return y.imag(); });
        BFilled = true;
    }
    return B;
}

// Injection S = P + jQ flowing from bus i into the network at the working
// voltages (InjectionTerms.h). Each neighbour counts once however many
// branches join the two buses (G and B already hold their sum). Stores the
// injection and the mismatch GenSum - LoadSum - S in the bus; returns S (per
// unit).
std::complex<double> Net::NetInj(int i)
{
    Bus* bus = Buses[i];
    const std::vector<Bus*>& neighbours = bus->Neighbours;
    bus->Injection = BusInjection(
        bus->VoltMag, Y.At(i, i), neighbours.size(),
        [&neighbours](std::size_t m) { return RepeatsEarlier(neighbours.begin(), neighbours.begin() + m); },
        [&](std::size_t m) {
            const Bus* neighbour = neighbours[m];
            const double theta = bus->VoltAngle - neighbour->VoltAngle;
            return NeighbourVoltage{neighbour->VoltMag, Y.At(i, neighbour->Index), std::cos(theta),
                                    std::sin(theta)};
        });
    bus->Mismatch = -(bus->Injection + (bus->LoadSum - bus->GenSum));
    return bus->Injection;
}

// Reactive-limit check of bus i. A bus whose element type is 2 is tried at
// its scheduled voltage: the reactive generation Qneed that holds it is
// compared with the summed limits of its in-service generators; at or beyond
// a limit the bus becomes working type 5 (upper) or 6 (lower), its
// generation sum takes the limit and its magnitude goes back to the working
// value; otherwise it stays type 2 with Qneed as its generation. Other buses,
// and isolated ones (BusIsolation.h), only get their injection computed.
// Returns the resulting working type (the element type for those).
int Net::CheckQLimits(int i)
{
    Bus* bus = Buses[i];
    const double pg = bus->GenSum.real();
    const double ql = bus->LoadSum.imag();
    const double vold = bus->VoltMag;
    NetInj(i);
    const int elementType = bus->GetType();
    if (elementType != BusType::Generator || Isolated(*bus))
        return elementType;

    const double setPoint = bus->GetVoltage().real();
    bus->VoltMag = setPoint;
    const double qneed = NetInj(i).imag() + ql;
    bus->VoltMag = vold;
    const double qmin = bus->SumGenMin().imag();
    const double qmax = bus->SumGenMax().imag();
    bus->Type = TypeAtNeed(qneed, qmin, qmax);
    bus->GenSum = std::complex<double>(pg, qneed);
    EnterType(
        bus->Type, qmin, qmax, setPoint, [bus](double q) { bus->GenSum.imag(q); },
        [bus](double v) { bus->VoltMag = v; });
    NetInj(i);
    return bus->Type;
}

// The check above for buses 1 .. n-1 (never the swing bus). Returns 0.
int Net::CheckQLimits()
{
    const int n = static_cast<int>(Buses.size());
    for (int i = 1; i < n; ++i)
        CheckQLimits(i);
    return 0;
}

// Mismatch vector of the power flow after the reactive-limit check:
//   rows 0 .. n-2              P mismatch of buses 1 .. n-1
//   rows n-1 .. n-2+NumPQ      Q mismatch of the buses of PQIndx, in order
// A bus of working type 2 is PV (P row only), every other type PQ; an
// isolated bus (BusIsolation.h) keeps its rows, with mismatches 0. Also
// fills PQIndx and PVIndx (ascending bus indices) and the largest absolute
// mismatches MaxPMis and MaxQMis. Returns 0.
std::complex<double> Net::DelPQ()
{
    NumPQ = 0;
    CheckQLimits();
    FillMismatch(IsolatedBuses(Buses));
    return 0.0;
}

// The injections and mismatches of buses 1 .. n-1 at their working types:
// a PV bus (type 2) generates the reactive power it injects plus its load,
// unless it is isolated and keeps its generation.
void Net::MismatchAtFixedTypes(BusCouplings& couplings)
{
    RefreshCouplings(couplings, *this);
    const int n = static_cast<int>(Buses.size());
    for (int i = 1; i < n; ++i) {
        Bus* bus = Buses[i];
        bus->Injection = couplings.Injection(i);
        if (bus->Type == BusType::Generator && !couplings.isolated[i])
            bus->GenSum.imag(bus->Injection.imag() + bus->LoadSum.imag());
        bus->Mismatch = -(bus->Injection + (bus->LoadSum - bus->GenSum));
    }
    FillMismatch(couplings.isolated);
}

// The mismatch vector, index vectors and maxima from the mismatches the
// buses hold; 0 for an isolated bus, which is out of the solve.
void Net::FillMismatch(const std::vector<char>& isolated)
{
    const int n = static_cast<int>(Buses.size());
    NumPQ = 0;
    for (int i = 1; i < n; ++i)
        NumPQ += Buses[i]->Type != BusType::Generator;

    MaxPMis = 0.0;
    MaxQMis = 0.0;
    const int angleRows = std::max(n - 1, 0);
    Mismatch.newsize(angleRows + NumPQ, 1); // in place while the size stays
    Mismatch = 0.0;
    PQIndx.clear();
    PVIndx.clear();
    int qRow = angleRows;
    for (int i = 1; i < n; ++i) {
        const Bus* bus = Buses[i];
        const std::complex<double> mismatch = isolated[i] ? 0.0 : bus->Mismatch;
        Mismatch[i - 1][0] = mismatch.real();
        MaxPMis = MaxAbsKeepingNaN(MaxPMis, mismatch.real());
        if (bus->Type == BusType::Generator) {
            PVIndx.push_back(i);
        } else {
            PQIndx.push_back(i);
            Mismatch[qRow++][0] = mismatch.imag();
            MaxQMis = MaxAbsKeepingNaN(MaxQMis, mismatch.imag());
        }
    }
}

// Working type := element type for every bus, the swing bus included.
bool Net::ResetTypes()
{
    for (Bus* bus : Buses)
        bus->Type = bus->GetType();
    return true;
}
