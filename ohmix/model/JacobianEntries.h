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
template <class Put>
void ForEachJacobianEntry(const Net& net, Put put)
{
    const std::vector<Bus*>& buses = net.Buses;
    const std::vector<int>& pq = net.PQIndx;
    const auto Y = [&net](int i, int k) { return net.Y.At(i, k); };
    const int n = static_cast<int>(buses.size());
    const int angles = std::max(n - 1, 0);

    // Position of each bus in pq, -1 for the others.
    std::vector<int> pqPosition(n, -1);
    for (int j = 0; j < static_cast<int>(pq.size()); ++j)
        pqPosition[pq[j]] = j;

    std::vector<bool> isolated(n);
    for (int i = 1; i < n; ++i)
        isolated[i] = Isolated(*buses[i]);
    // Neighbours without an angle column of their own in a row: the swing
    // bus and isolated buses.
    const auto outside = [&isolated](const Bus* neighbour) {
        return neighbour->Index == 0 || isolated[neighbour->Index];
    };

    const auto theta = [&buses](int i, int k) {
        return buses[i]->VoltAngle - buses[k]->VoltAngle;
    };

    // dP/dtheta
    for (int i = 1; i < n; ++i) {
        const Bus* bus = buses[i];
        if (isolated[i]) {
            put(i - 1, i - 1, 1.0);
            continue;
        }
        const double vi = bus->VoltMag;
        put(i - 1, i - 1, -bus->Injection.imag() - Y(i, i).imag() * vi * vi);
        for (const Bus* neighbour : bus->Neighbours) {
            if (outside(neighbour))
                continue;
            const int k = neighbour->Index;
            const double t = theta(i, k);
            const std::complex<double> y = Y(i, k);
            put(i - 1, k - 1,
                vi * neighbour->VoltMag * (y.real() * std::sin(t) - y.imag() * std::cos(t)));
        }
    }

    for (int j = 0; j < static_cast<int>(pq.size()); ++j) {
        const int p = pq[j];
        const int rc = angles + j; // Q row and V column of bus p
        if (isolated[p]) {
            put(rc, rc, 1.0);
            continue;
        }
        const Bus* bus = buses[p];
        const double vp = bus->VoltMag;
        const double pp = bus->Injection.real();
        const double qp = bus->Injection.imag();
        const std::complex<double> ypp = Y(p, p);

        // dP/dV, column rc
        put(p - 1, rc, (pp + ypp.real() * vp * vp) / vp);
        for (const Bus* neighbour : bus->Neighbours) {
            if (outside(neighbour))
                continue;
            const int k = neighbour->Index;
            const double vk = neighbour->VoltMag;
            const double t = theta(k, p);
            const std::complex<double> y = Y(k, p);
            put(k - 1, rc, vk * vp * (y.real() * std::cos(t) + y.imag() * std::sin(t)) / vp);
        }

        // dQ/dtheta, row rc
        put(rc, p - 1, pp - ypp.real() * vp * vp);
        for (const Bus* neighbour : bus->Neighbours) {
            if (outside(neighbour))
                continue;
            const int k = neighbour->Index;
            const double t = theta(p, k);
            const std::complex<double> y = Y(p, k);
            put(rc, k - 1,
                -vp * neighbour->VoltMag * (y.real() * std::cos(t) + y.imag() * std::sin(t)));
        }

        // dQ/dV, row rc
        put(rc, rc, (qp - ypp.imag() * vp * vp) / vp);
        for (const Bus* neighbour : bus->Neighbours) {
            const int k = neighbour->Index;
            const int m = pqPosition[k];
            if (m < 0 || isolated[k])
                continue;
            const double vk = neighbour->VoltMag;
            const double t = theta(p, k);
            const std::complex<double> y = Y(p, k);
            put(rc, angles + m, vp * vk * (y.real() * std::sin(t) - y.imag() * std::cos(t)) / vk);
        }
    }
}

// The entries of ForEachJacobianEntry, in their order, as a size x size
// SparseMatrix.
inline SparseMatrix AssembleJacobian(const Net& net, int size)
{
    SparseMatrix jacobian(size);
    ForEachJacobianEntry(net, [&jacobian](int r, int c, double value) { jacobian.Set(r, c, value); });
    return jacobian;
}

#endif
