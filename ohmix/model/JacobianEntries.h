#ifndef OHMIX_MODEL_JACOBIANENTRIES_H
#define OHMIX_MODEL_JACOBIANENTRIES_H

#include "BusCouplings.h"
#include "Net.h"

#include <SparseMatrix.h>

#include <algorithm>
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

// couplings: gathered from net and refreshed at its working voltages
// (BusCouplings.h), as the Newton-Raphson iterations keep them.
template <class Put>
void ForEachJacobianEntry(const Net& net, const BusCouplings& couplings, Put put,
                          MagnitudeRows rows = MagnitudeRows::PQBuses)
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

    const std::vector<char>& isolated = couplings.isolated;
    // Neighbours without an angle column of their own in a row: the swing
    // bus and isolated buses.
    const auto outside = [&isolated](int k) { return k == 0 || isolated[k]; };

    // For bus i >= 1 and its entry e of neighbour k >= 1: Y(i, k) and the
    // cosine and sine of theta_ik; each admittance is looked up and each
    // angle's functions evaluated once for all blocks. The entry from k
    // back to i is backward[e] (any of them: parallel branches share Y and
    // the angle).
    const std::vector<double>& v = couplings.v;
    const std::vector<int>& first = couplings.first;
    const std::vector<int>& adjacent = couplings.adjacent;
    const std::vector<std::complex<double>>& y = couplings.y;
    const std::vector<double>& cosine = couplings.cosine;
    const std::vector<double>& sine = couplings.sine;
    const std::vector<int>& backward = couplings.backward;

    // dP/dtheta
    for (int i = 1; i < n; ++i) {
        if (isolated[i]) {
            put(i - 1, i - 1, 1.0);
            continue;
        }
        const double vi = v[i];
        put(i - 1, i - 1, -buses[i]->Injection.imag() - couplings.ySelf[i].imag() * vi * vi);
        for (int e = first[i]; e < first[i + 1]; ++e) {
            const int k = adjacent[e];
            if (outside(k))
                continue;
            put(i - 1, k - 1, vi * v[k] * (y[e].real() * sine[e] - y[e].imag() * cosine[e]));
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
        const std::complex<double> ypp = couplings.ySelf[p];
        const bool pHeld = held(p);

        // dP/dV, column rc
        put(p - 1, rc, pHeld ? 0.0 : (pp + ypp.real() * vp * vp) / vp);
        for (int e = first[p]; e < first[p + 1]; ++e) {
            const int k = adjacent[e];
            if (outside(k))
                continue;
            const int kp = backward[e];
            put(k - 1, rc,
                pHeld ? 0.0
                      : v[k] * vp * (y[kp].real() * cosine[kp] + y[kp].imag() * sine[kp]) / vp);
        }

        // dQ/dtheta, row rc
        put(rc, p - 1, pHeld ? 0.0 : pp - ypp.real() * vp * vp);
        for (int e = first[p]; e < first[p + 1]; ++e) {
            const int k = adjacent[e];
            if (outside(k))
                continue;
            put(rc, k - 1,
                pHeld ? 0.0 : -vp * v[k] * (y[e].real() * cosine[e] + y[e].imag() * sine[e]));
        }

        // dQ/dV, row rc
        put(rc, rc, pHeld ? 1.0 : (qp - ypp.imag() * vp * vp) / vp);
        for (int e = first[p]; e < first[p + 1]; ++e) {
            const int k = adjacent[e];
            if (magnitude[k] < 0 || isolated[k])
                continue;
            put(rc, magnitude[k],
                pHeld || held(k)
                    ? 0.0
                    : vp * v[k] * (y[e].real() * sine[e] - y[e].imag() * cosine[e]) / v[k]);
        }
    }
}

// The same, with the couplings gathered for the call.
template <class Put>
void ForEachJacobianEntry(const Net& net, Put put, MagnitudeRows rows = MagnitudeRows::PQBuses)
{
    BusCouplings couplings(net);
    couplings.Refresh(net);
    ForEachJacobianEntry(net, couplings, put, rows);
}

// jacobian := the entries of ForEachJacobianEntry, in their order, as a
// square matrix of size (n-1) + |PQIndx|, or 2 (n-1) for
// MagnitudeRows::AllBuses; the room jacobian holds for entries is kept.
inline void AssembleJacobian(const Net& net, const BusCouplings& couplings, MagnitudeRows rows,
                             SparseMatrix& jacobian)
{
    const int angles = std::max(static_cast<int>(net.Buses.size()) - 1, 0);
    jacobian.Reset(rows == MagnitudeRows::AllBuses ? 2 * angles
                                                   : angles + static_cast<int>(net.PQIndx.size()));
    // Room for the entries at once: a diagonal and one entry per neighbour
    // in each of the four blocks of a bus, at most.
    jacobian.Reserve(4 * (couplings.adjacent.size() + net.Buses.size()));
    ForEachJacobianEntry(
        net, couplings, [&jacobian](int r, int c, double value) { jacobian.Set(r, c, value); },
        rows);
}

// The same as a new matrix, with the couplings gathered for the call.
inline SparseMatrix AssembleJacobian(const Net& net, MagnitudeRows rows = MagnitudeRows::PQBuses)
{
    BusCouplings couplings(net);
    couplings.Refresh(net);
    SparseMatrix jacobian(0);
    AssembleJacobian(net, couplings, rows, jacobian);
    return jacobian;
}

#endif
