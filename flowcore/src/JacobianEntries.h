#ifndef FLOWCORE_JACOBIANENTRIES_H
#define FLOWCORE_JACOBIANENTRIES_H

#include <flowcore/Net.h>

#include <SparseMatrix.h>

#include "BusIsolation.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Calls put(r, c, value) for every entry of the polar power-flow Jacobian
// that is not structurally zero, after DelPQ (the injections, JacIndx and
// NumPQ as it left them). Row r belongs to mismatch entry r, column c to the
// unknown JacIndx[c] names (angle for c < n - 1, magnitude after). With
// P_i + jQ_i = Inj of bus i and t_ik = theta_i - theta_k:
//   diagonal      dP/dtheta = -Q_i - B_ii v_i^2   dP/dv = (P_i + G_ii v_i^2) / v_i
//                 dQ/dtheta =  P_i - G_ii v_i^2   dQ/dv = (Q_i - B_ii v_i^2) / v_i
//   neighbour k   a = G_ik sin t_ik - B_ik cos t_ik,  b = G_ik cos t_ik + B_ik sin t_ik
//                 dP/dtheta = v_i v_k a   dP/dv = v_i v_k b / v_k
//                 dQ/dtheta = -v_i v_k b  dQ/dv = v_i v_k a / v_k
// Only bus i itself and its distinct Neighbours have entries in its rows
// (the P row i - 1 and, for a bus that is not type 2, its Q row); the
// entries of a neighbour are computed once for both rows. An isolated bus
// (BusIsolation.h) has 1 on its diagonal and nothing else: with its zero
// mismatches its corrections are 0, where its true rows, without any angle
// dependence, would make J singular.
//
// With MagnitudeRows::AllBuses every bus i = 1 .. n-1 has a Q row and a
// magnitude column, n-2+i, whatever its type: the pattern is then that of
// no bus being type 2, the same in every round of the reactive limits. A
// type-2 bus holds the row dv_i = 0 there (1 on the diagonal, explicit
// zeros elsewhere) and zeros in its column, so the system solves as the one
// above: its other rows and columns carry the same entries in the same
// order.
enum class MagnitudeRows { NotType2, AllBuses };

template <class Put>
void ForEachJacobianEntry(const Net& net, Put put, MagnitudeRows rows)
{
    const std::vector<Bus>& buses = net.Buses();
    const std::vector<int>& indx = net.JacIndx();
    const Admittance& Y = net.Y_;
    const int n = static_cast<int>(buses.size());
    const int m = n - 1;
    const int s = static_cast<int>(indx.size());

    // Magnitude column (and Q row) of each bus that has one, -1 for the
    // others; a bus held at its magnitude has a zero column.
    std::vector<int> magnitude(n, -1);
    std::vector<char> held(n, 0); // bytes, not bits: read in the inner loops
    if (rows == MagnitudeRows::AllBuses) {
        for (int i = 1; i < n; ++i) {
            magnitude[i] = m + i - 1;
            held[i] = true;
        }
    }
    for (int q = m; q < s; ++q) {
        held[indx[q]] = false;
        if (rows == MagnitudeRows::NotType2)
            magnitude[indx[q]] = q;
    }

    for (int i = 1; i < n; ++i) {
        const Bus& bi = buses[i];
        const int rowP = i - 1;
        const int rowQ = magnitude[i];
        const double vi = bi.V.real();
        const double Pi = bi.Inj.real();
        const double Qi = bi.Inj.imag();
        if (Isolated(bi)) {
            put(rowP, i - 1, 1.0);
            if (rowQ >= 0)
                put(rowQ, rowQ, 1.0);
            continue;
        }

        const std::complex<double> Yii = Y.At(i, i);
        const double Gii = Yii.real(), Bii = Yii.imag();
        const bool iHeld = held[i];
        put(rowP, i - 1, -Qi - Bii * vi * vi);
        if (rowQ >= 0) {
            put(rowP, rowQ, iHeld ? 0.0 : (Pi + Gii * vi * vi) / vi);
            put(rowQ, i - 1, iHeld ? 0.0 : Pi - Gii * vi * vi);
            put(rowQ, rowQ, iHeld ? 1.0 : (Qi - Bii * vi * vi) / vi);
        }

        const std::vector<int>& neighbours = bi.Neighbours;
        for (auto next = neighbours.begin(); next != neighbours.end(); ++next) {
            const int k = *next;
            if (k == i || k == 0 || std::find(neighbours.begin(), next, k) != next)
                continue;
            const double vk = buses[k].V.real();
            const double tik = bi.V.imag() - buses[k].V.imag();
            const std::complex<double> Yik = Y.At(i, k);
            const double a = Yik.real() * std::sin(tik) - Yik.imag() * std::cos(tik);
            const double b = Yik.real() * std::cos(tik) + Yik.imag() * std::sin(tik);
            put(rowP, k - 1, vi * vk * a);
            if (magnitude[k] >= 0)
                put(rowP, magnitude[k], held[k] ? 0.0 : vi * vk * b / vk);
            if (rowQ >= 0) {
                put(rowQ, k - 1, iHeld ? 0.0 : -vi * vk * b);
                if (magnitude[k] >= 0)
                    put(rowQ, magnitude[k], iHeld || held[k] ? 0.0 : vi * vk * a / vk);
            }
        }
    }
}

// The layout of JacIndx: magnitude rows for the buses that are not type 2.
template <class Put>
void ForEachJacobianEntry(const Net& net, Put put)
{
    ForEachJacobianEntry(net, put, MagnitudeRows::NotType2);
}

// The entries of ForEachJacobianEntry, in their order, as a SparseMatrix of
// the size of JacIndx, or of 2 (n-1) for MagnitudeRows::AllBuses.
inline SparseMatrix AssembleJacobian(const Net& net, MagnitudeRows rows = MagnitudeRows::NotType2)
{
    const int angles = std::max(static_cast<int>(net.Buses().size()) - 1, 0);
    SparseMatrix jacobian(rows == MagnitudeRows::AllBuses ? 2 * angles
                                                          : static_cast<int>(net.JacIndx().size()));
    // Room for the entries at once: per neighbour and for the diagonal at
    // most four entries in the rows of a bus.
    std::size_t entries = 0;
    for (const Bus& bus : net.Buses())
        entries += (bus.Neighbours.size() + 1) * 4;
    jacobian.Reserve(entries);
    ForEachJacobianEntry(
        net, [&jacobian](int r, int c, double value) { jacobian.Set(r, c, value); }, rows);
    return jacobian;
}

#endif
