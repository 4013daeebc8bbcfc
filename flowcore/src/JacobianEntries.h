#ifndef FLOWCORE_JACOBIANENTRIES_H
#define FLOWCORE_JACOBIANENTRIES_H

#include <flowcore/Net.h>

#include <SparseMatrix.h>

#include "BusCouplings.h"

#include <algorithm>
#include <complex>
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

// couplings: gathered from net and refreshed at its voltages
// (BusCouplings.h), as the Newton-Raphson iterations keep them.
template <class Put>
void ForEachJacobianEntry(const Net& net, const BusCouplings& couplings, Put put,
                          MagnitudeRows rows)
{
    const std::vector<Bus>& buses = net.Buses();
    const std::vector<int>& indx = net.JacIndx();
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

    const std::vector<double>& v = couplings.v;
    const std::vector<int>& adjacent = couplings.adjacent;
    const std::vector<std::complex<double>>& y = couplings.y;
    const std::vector<double>& cosine = couplings.cosine;
    const std::vector<double>& sine = couplings.sine;
    for (int i = 1; i < n; ++i) {
        const Bus& bi = buses[i];
        const int rowP = i - 1;
        const int rowQ = magnitude[i];
        const double vi = v[i];
        const double Pi = bi.Inj.real();
        const double Qi = bi.Inj.imag();
        if (couplings.isolated[i]) {
            put(rowP, i - 1, 1.0);
            if (rowQ >= 0)
                put(rowQ, rowQ, 1.0);
            continue;
        }

        const std::complex<double> Yii = couplings.ySelf[i];
        const double Gii = Yii.real(), Bii = Yii.imag();
        const bool iHeld = held[i];
        put(rowP, i - 1, -Qi - Bii * vi * vi);
        if (rowQ >= 0) {
            put(rowP, rowQ, iHeld ? 0.0 : (Pi + Gii * vi * vi) / vi);
            put(rowQ, i - 1, iHeld ? 0.0 : Pi - Gii * vi * vi);
            put(rowQ, rowQ, iHeld ? 1.0 : (Qi - Bii * vi * vi) / vi);
        }

        for (int e = couplings.first[i]; e < couplings.first[i + 1]; ++e) {
            const int k = adjacent[e];
            if (k == i || k == 0 || couplings.repeated[e])
                continue;
            const double vk = v[k];
            const double a = y[e].real() * sine[e] - y[e].imag() * cosine[e];
            const double b = y[e].real() * cosine[e] + y[e].imag() * sine[e];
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

// The same, with the couplings gathered for the call.
template <class Put>
void ForEachJacobianEntry(const Net& net, Put put, MagnitudeRows rows)
{
    BusCouplings couplings(net);
    couplings.Refresh(net);
    ForEachJacobianEntry(net, couplings, put, rows);
}

// The layout of JacIndx: magnitude rows for the buses that are not type 2.
template <class Put>
void ForEachJacobianEntry(const Net& net, Put put)
{
    ForEachJacobianEntry(net, put, MagnitudeRows::NotType2);
}

// jacobian := the entries of ForEachJacobianEntry, in their order, as a
// matrix of the size of JacIndx, or of 2 (n-1) for MagnitudeRows::AllBuses;
// the room jacobian holds for entries is kept.
inline void AssembleJacobian(const Net& net, const BusCouplings& couplings, MagnitudeRows rows,
                             SparseMatrix& jacobian)
{
    const int angles = std::max(static_cast<int>(net.Buses().size()) - 1, 0);
    jacobian.Reset(rows == MagnitudeRows::AllBuses ? 2 * angles
                                                   : static_cast<int>(net.JacIndx().size()));
    // Room for the entries at once: per neighbour and for the diagonal at
    // most four entries in the rows of a bus.
    jacobian.Reserve(4 * (couplings.adjacent.size() + net.Buses().size()));
    ForEachJacobianEntry(
        net, couplings, [&jacobian](int r, int c, double value) { jacobian.Set(r, c, value); },
        rows);
}

// The same as a new matrix, with the couplings gathered for the call.
inline SparseMatrix AssembleJacobian(const Net& net, MagnitudeRows rows = MagnitudeRows::NotType2)
{
    BusCouplings couplings(net);
    couplings.Refresh(net);
    SparseMatrix jacobian(0);
    AssembleJacobian(net, couplings, rows, jacobian);
    return jacobian;
}

#endif
