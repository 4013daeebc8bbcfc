#ifndef OHMIX_MODEL_JACOBIANENTRIES_H
#define OHMIX_MODEL_JACOBIANENTRIES_H

#include "BusIsolation.h"
#include "Net.h"

#include <SparseMatrix.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

// Calls put(row, column, value) for every entry of the power-flow Jacobian
// that is not structurally zero, at the working voltages and with the
// injections, NumPQ and PQIndx of the last DelPQ; Y must be built.
// Layout (that of the mismatch vector):
//
//   | dP/dtheta  dP/dV |   rows: P of buses 1 .. n-1, then Q of PQIndx
//   | dQ/dtheta  dQ/dV |   cols: theta of buses 1 .. n-1, then V of PQIndx
//
// Diagonals use the stored injections Pi, Qi:
//   dPi/dthetai = -Qi - Bii Vi^2        dPi/dthetak = Vi Vk (Gik sin - Bik cos)
//   dPi/dVi = (Pi + Gii Vi^2) / Vi      dPk/dVi = Vk (Gki cos + Bki sin)
//   dQi/dthetai = Pi - Gii Vi^2         dQi/dthetak = -Vi Vk (Gik cos + Bik sin)
//   dQi/dVi = (Qi - Bii Vi^2) / Vi      dQi/dVk = Vi (Gik sin - Bik cos)
// with the trigonometric functions of theta_ik. The columns hold magnitudes,
// not magnitude ratios: the update adds the corrections to V directly.
// Only a bus and its Neighbours meet in a row; a position can be put more
// than once (parallel branches, a branch from a bus to itself) and the last
// value holds, as in a dense matrix written in this order.
// An isolated bus (BusIsolation.h) puts 1 on its diagonal positions and
// nothing else, and is left out of its neighbours' rows: its corrections
// are 0 with its zero mismatches, and J of the other buses stays regular.
//
// With MagnitudeRows::AllBuses every bus i = 1 .. n-1 has a Q row and a V
// column, n-2+i, whatever its working type: the pattern is then that of
// every bus being PQ, the same in every round of the limit check. A bus of
// working type 2 holds the row dV_i = 0 there (1 on the diagonal, explicit
// zeros elsewhere) and zeros in its column, so the system solves as the one
// above: its other rows and columns carry the same entries in the same
// order.
enum class MagnitudeRows { PQBuses, AllBuses };

template <class Put>
void ForEachJacobianEntry(const Net& net, Put put, MagnitudeRows rows = MagnitudeRows::PQBuses)
{
    const std::vector<Bus*>& buses = net.Buses;
    const std::vector<int>& pq = net.PQIndx;
    const int n = static_cast<int>(buses.size());
    const int angles = std::max(n - 1, 0);

    // Position of each bus in pq, -1 for the others; the buses with a Q row
    // and V column, in order, and that row and column of each (-1: none).
    std::vector<int> pqPosition(n, -1);
    for (int j = 0; j < static_cast<int>(pq.size()); ++j)
        pqPosition[pq[j]] = j;
    const bool allBuses = rows == MagnitudeRows::AllBuses;
    std::vector<int> magnitudeBuses = pq;
    std::vector<int> magnitude(n, -1);
    if (allBuses) {
        magnitudeBuses.clear();
        for (int i = 1; i < n; ++i) {
            magnitudeBuses.push_back(i);
            magnitude[i] = angles + i - 1;
        }
    } else {
        for (int j = 0; j < static_cast<int>(pq.size()); ++j)
            magnitude[pq[j]] = angles + j;
    }
    // A bus whose magnitude is held: its V column is zero.
    const auto held = [&pqPosition](int k) { return pqPosition[k] < 0; };

    std::vector<char> isolated(n, 0); // bytes, not bits: read in the inner loops
    for (int i = 1; i < n; ++i)
        isolated[i] = Isolated(*buses[i]);
    // Neighbours without an angle column of their own in a row: the swing
    // bus and isolated buses.
    const auto outside = [&isolated](int k) { return k == 0 || isolated[k]; };

    // The magnitudes and the Neighbours as bus indices (those of bus i at
    // adjacent[first[i] .. first[i+1])), gathered once from the large bus
    // records. With them, for bus i >= 1 and its m-th neighbour k >= 1,
    // couplings[first[i] + m] holds Y(i, k) and the cosine and sine of
    // theta_ik: each admittance is looked up and each angle's functions
    // evaluated once for all blocks.
    struct Coupling {
        std::complex<double> Y;
        double Cos, Sin;
    };
    std::vector<double> v(n);
    std::vector<int> first(n + 1, 0);
    for (int i = 0; i < n; ++i) {
        v[i] = buses[i]->VoltMag;
        first[i + 1] = first[i] + static_cast<int>(buses[i]->Neighbours.size());
    }
    std::vector<int> adjacent(first[n]);
    std::vector<Coupling> couplings(first[n]);
    for (int i = 0; i < n; ++i) {
        const Bus* bus = buses[i];
        for (std::size_t m = 0; m < bus->Neighbours.size(); ++m) {
            const Bus* neighbour = bus->Neighbours[m];
            const int k = neighbour->Index;
            adjacent[first[i] + m] = k;
            if (i == 0 || k == 0)
                continue;
            const double t = bus->VoltAngle - neighbour->VoltAngle;
            couplings[first[i] + m] = {net.Y.At(i, k), std::cos(t), std::sin(t)};
        }
    }
    // The coupling from bus k >= 1 back to its neighbour i (any of its
    // positions: parallel branches share Y and the angle).
    const auto backwards = [&](int k, int i) -> const Coupling& {
        const int* list = adjacent.data() + first[k];
        return couplings[first[k] + (std::find(list, list + (first[k + 1] - first[k]), i) - list)];
    };

    // dP/dtheta
    for (int i = 1; i < n; ++i) {
        if (isolated[i]) {
            put(i - 1, i - 1, 1.0);
            continue;
        }
        const double vi = v[i];
        put(i - 1, i - 1, -buses[i]->Injection.imag() - net.Y.At(i, i).imag() * vi * vi);
        for (int e = first[i]; e < first[i + 1]; ++e) {
            const int k = adjacent[e];
            if (outside(k))
                continue;
            const Coupling& ik = couplings[e];
            put(i - 1, k - 1, vi * v[k] * (ik.Y.real() * ik.Sin - ik.Y.imag() * ik.Cos));
        }
    }

    for (const int p : magnitudeBuses) {
        const int rc = magnitude[p]; // Q row and V column of bus p
        if (isolated[p]) {
            put(rc, rc, 1.0);
            continue;
        }
        const double vp = v[p];
        const double pp = buses[p]->Injection.real();
        const double qp = buses[p]->Injection.imag();
        const std::complex<double> ypp = net.Y.At(p, p);
        const bool pHeld = held(p);

        // dP/dV, column rc
        put(p - 1, rc, pHeld ? 0.0 : (pp + ypp.real() * vp * vp) / vp);
        for (int e = first[p]; e < first[p + 1]; ++e) {
            const int k = adjacent[e];
            if (outside(k))
                continue;
            const Coupling& kp = backwards(k, p);
            put(k - 1, rc,
                pHeld ? 0.0 : v[k] * vp * (kp.Y.real() * kp.Cos + kp.Y.imag() * kp.Sin) / vp);
        }

        // dQ/dtheta, row rc
        put(rc, p - 1, pHeld ? 0.0 : pp - ypp.real() * vp * vp);
        for (int e = first[p]; e < first[p + 1]; ++e) {
            const int k = adjacent[e];
            if (outside(k))
                continue;
            const Coupling& pk = couplings[e];
            put(rc, k - 1,
                pHeld ? 0.0 : -vp * v[k] * (pk.Y.real() * pk.Cos + pk.Y.imag() * pk.Sin));
        }

        // dQ/dV, row rc
        put(rc, rc, pHeld ? 1.0 : (qp - ypp.imag() * vp * vp) / vp);
        for (int e = first[p]; e < first[p + 1]; ++e) {
            const int k = adjacent[e];
            if (magnitude[k] < 0 || isolated[k])
                continue;
            const Coupling& pk = couplings[e];
            put(rc, magnitude[k],
                pHeld || held(k)
                    ? 0.0
                    : vp * v[k] * (pk.Y.real() * pk.Sin - pk.Y.imag() * pk.Cos) / v[k]);
        }
    }
}

// The entries of ForEachJacobianEntry, in their order, as a square
// SparseMatrix of size (n-1) + |PQIndx|, or 2 (n-1) for
// MagnitudeRows::AllBuses.
inline SparseMatrix AssembleJacobian(const Net& net, MagnitudeRows rows = MagnitudeRows::PQBuses)
{
    const int angles = std::max(static_cast<int>(net.Buses.size()) - 1, 0);
    SparseMatrix jacobian(rows == MagnitudeRows::AllBuses
                              ? 2 * angles
                              : angles + static_cast<int>(net.PQIndx.size()));
    // Room for the entries at once: a diagonal and one entry per neighbour
    // in each of the four blocks of a bus, at most.
    std::size_t entries = 0;
    for (const Bus* bus : net.Buses)
        entries += (bus->Neighbours.size() + 1) * 4;
    jacobian.Reserve(entries);
    ForEachJacobianEntry(
        net, [&jacobian](int r, int c, double value) { jacobian.Set(r, c, value); }, rows);
    return jacobian;
}

#endif
