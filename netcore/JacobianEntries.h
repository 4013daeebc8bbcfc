// The entries of the polar power-flow Jacobian of both network models, from
// the bus couplings (BusCouplings.h) at the voltages of the last mismatch and
// the injections P_i + jQ_i computed there. Layout (that of the mismatch
// vector):
//
//   | dP/dtheta  dP/dv |   rows: P of buses 1 .. n-1, then Q of the buses with a magnitude row
//   | dQ/dtheta  dQ/dv |   cols: theta of buses 1 .. n-1, then v of the same buses
//
// With t_ik = theta_i - theta_k,
//   diagonal      dP/dtheta = -Q_i - B_ii v_i^2   dP/dv = (P_i + G_ii v_i^2) / v_i
//                 dQ/dtheta =  P_i - G_ii v_i^2   dQ/dv = (Q_i - B_ii v_i^2) / v_i
//   neighbour k   a = G_ik sin t_ik - B_ik cos t_ik,  b = G_ik cos t_ik + B_ik sin t_ik
//                 dP/dtheta = v_i v_k a   dP/dv = v_i v_k b / v_k
//                 dQ/dtheta = -v_i v_k b  dQ/dv = v_i v_k a / v_k
// The columns hold magnitudes, not magnitude ratios: the update adds the
// corrections to v directly. Only bus i and its distinct neighbours meet in
// its rows, each position once; the entries of a neighbour are computed once
// for all blocks. An isolated bus puts 1 on its diagonal positions and
// nothing else, and is left out of its neighbours' rows: its corrections are
// 0 with its zero mismatches, where its true rows, without any angle
// dependence, would make J singular.
//
// With MagnitudeRows::AllBuses every bus i = 1 .. n-1 has a Q row and a v
// column, n-2+i, whatever its working type: the pattern is then that of
// every bus having its magnitude unknown, the same in every round of the
// reactive limits. A bus whose magnitude is held (voltage control) holds the
// row dv_i = 0 there (1 on the diagonal, explicit zeros elsewhere) and zeros
// in its column, so the system solves as the smaller one: its other rows and
// columns carry the same entries in the same order.
#ifndef OHMIX_NETCORE_JACOBIANENTRIES_H
#define OHMIX_NETCORE_JACOBIANENTRIES_H

#include "BusCouplings.h"

#include <SparseMatrix.h>

#include <algorithm>
#include <complex>
#include <vector>

// PQBuses: magnitude rows only for the buses whose magnitude is unknown.
enum class MagnitudeRows { PQBuses, AllBuses };

// The magnitude row and column of each bus (-1: none) and whether its
// magnitude is held, its column then zero.
struct MagnitudeLayout {
    std::vector<int> column;
    std::vector<char> held; // bytes, not bits: read in the inner loops

    // unknown: the buses whose magnitude is unknown, in the order of their
    // mismatch rows; n buses in all.
    MagnitudeLayout(int n, const std::vector<int>& unknown, MagnitudeRows rows)
        : column(n, -1), held(n, 1)
    {
        const int angles = std::max(n - 1, 0);
        if (rows == MagnitudeRows::AllBuses)
            for (int i = 1; i < n; ++i)
                column[i] = angles + i - 1;
        for (int j = 0; j < static_cast<int>(unknown.size()); ++j) {
            held[unknown[j]] = 0;
            if (rows == MagnitudeRows::PQBuses)
                column[unknown[j]] = angles + j;
        }
    }
};

// Calls put(row, column, value) for every entry that is not structurally
// zero; injection(i) is P_i + jQ_i of bus i >= 1.
template <class InjectionOf, class Put>
void ForEachJacobianEntry(const BusCouplings& couplings, const MagnitudeLayout& layout,
                          InjectionOf injection, Put put)
{
    const int n = couplings.Size();
    const std::vector<int>& magnitude = layout.column;
    const std::vector<char>& held = layout.held;
    const std::vector<char>& isolated = couplings.isolated;
    const std::vector<double>& v = couplings.v;
    const std::vector<int>& adjacent = couplings.adjacent;
    const std::vector<std::complex<double>>& y = couplings.y;
    const std::vector<double>& cosine = couplings.cosine;
    const std::vector<double>& sine = couplings.sine;
    for (int i = 1; i < n; ++i) {
        const int rowP = i - 1;
        const int rowQ = magnitude[i];
        if (isolated[i]) {
            put(rowP, rowP, 1.0);
            if (rowQ >= 0)
                put(rowQ, rowQ, 1.0);
            continue;
        }
        const double vi = v[i];
        const std::complex<double> s = injection(i);
        const double Gii = couplings.ySelf[i].real(), Bii = couplings.ySelf[i].imag();
        const bool iHeld = held[i];
        put(rowP, rowP, -s.imag() - Bii * vi * vi);
        if (rowQ >= 0) {
            put(rowP, rowQ, iHeld ? 0.0 : (s.real() + Gii * vi * vi) / vi);
            put(rowQ, rowP, iHeld ? 0.0 : s.real() - Gii * vi * vi);
            put(rowQ, rowQ, iHeld ? 1.0 : (s.imag() - Bii * vi * vi) / vi);
        }
        for (int e = couplings.first[i]; e < couplings.first[i + 1]; ++e) {
            const int k = adjacent[e];
            // Neighbours without an angle column of their own in the row:
            // the swing bus and isolated buses.
            if (k == 0 || isolated[k] || couplings.repeated[e])
                continue;
            const double vk = v[k];
            const double a = y[e].real() * sine[e] - y[e].imag() * cosine[e];
            const double b = y[e].real() * cosine[e] + y[e].imag() * sine[e];
            const int columnV = magnitude[k];
            put(rowP, k - 1, vi * vk * a);
            if (columnV >= 0)
                put(rowP, columnV, held[k] ? 0.0 : vi * vk * b / vk);
            if (rowQ >= 0) {
                put(rowQ, k - 1, iHeld ? 0.0 : -vi * vk * b);
                if (columnV >= 0)
                    put(rowQ, columnV, iHeld || held[k] ? 0.0 : vi * vk * a / vk);
            }
        }
    }
}

// jacobian := those entries, in their order, as a square matrix of size
// n - 1 plus the magnitude rows; the room jacobian holds for entries is kept.
template <class InjectionOf>
void AssembleJacobian(const BusCouplings& couplings, const MagnitudeLayout& layout,
                      InjectionOf injection, SparseMatrix& jacobian)
{
    const int n = couplings.Size();
    const int magnitudes = static_cast<int>(
        std::count_if(layout.column.begin(), layout.column.end(), [](int c) { return c >= 0; }));
    jacobian.Reset(std::max(n - 1, 0) + magnitudes);
    // Room for the entries at once: per neighbour and for the diagonal at
    // most four entries in the rows of a bus.
    jacobian.Reserve(4 * (couplings.adjacent.size() + n));
    ForEachJacobianEntry(couplings, layout, injection,
                         [&jacobian](int r, int c, double value) { jacobian.Set(r, c, value); });
}

// For a network model's network: the entries or the matrix with the
// couplings gathered for the call, through the model's own
// CouplingsOf(network), RefreshCouplings(couplings, network),
// ForEachJacobianEntry(network, couplings, put, rows) and
// AssembleJacobian(network, couplings, rows, jacobian).
template <class Network, class Put>
void ForEachJacobianEntry(const Network& network, Put put, MagnitudeRows rows = MagnitudeRows::PQBuses)
{
    BusCouplings couplings = CouplingsOf(network);
    RefreshCouplings(couplings, network);
    ForEachJacobianEntry(network, couplings, put, rows);
}

template <class Network>
SparseMatrix AssembleJacobian(const Network& network, MagnitudeRows rows = MagnitudeRows::PQBuses)
{
    BusCouplings couplings = CouplingsOf(network);
    RefreshCouplings(couplings, network);
    SparseMatrix jacobian(0);
    AssembleJacobian(network, couplings, rows, jacobian);
    return jacobian;
}

#endif
