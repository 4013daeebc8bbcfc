#ifndef FLOWCORE_JACOBIANENTRIES_H
#define FLOWCORE_JACOBIANENTRIES_H

#include <flowcore/Net.h>

#include <SparseMatrix.h>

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
// Only bus i itself and its Neighbours have entries in row r; a neighbour
// joined by parallel branches gives its entries once per branch, with the
// same values.
template <class Put>
void ForEachJacobianEntry(const Net& net, Put put)
{
    const std::vector<Bus>& buses = net.Buses();
    const std::vector<int>& indx = net.JacIndx();
    const Admittance& Y = net.Y_;
    const int n = static_cast<int>(buses.size());
    const int m = n - 1;
    const int s = static_cast<int>(indx.size());

    // Magnitude column of each bus that has one, -1 for the others.
    std::vector<int> magnitude(n, -1);
    for (int q = m; q < s; ++q)
        magnitude[indx[q]] = q;

    for (int r = 0; r < s; ++r) {
        const int i = indx[r];
        const Bus& bi = buses[i];
        const bool rowP = r < m;
        const double vi = bi.V.real();
        const double Pi = bi.Inj.real();
        const double Qi = bi.Inj.imag();

        const std::complex<double> Yii = Y.At(i, i);
        const double Gii = Yii.real(), Bii = Yii.imag();
        put(r, i - 1, rowP ? -Qi - Bii * vi * vi : Pi - Gii * vi * vi);
        if (magnitude[i] >= 0)
            put(r, magnitude[i], rowP ? (Pi + Gii * vi * vi) / vi : (Qi - Bii * vi * vi) / vi);

        for (int k : bi.Neighbours) {
            if (k == i || k == 0)
                continue;
            const double vk = buses[k].V.real();
            const double tik = bi.V.imag() - buses[k].V.imag();
            const std::complex<double> Yik = Y.At(i, k);
            const double a = Yik.real() * std::sin(tik) - Yik.imag() * std::cos(tik);
            const double b = Yik.real() * std::cos(tik) + Yik.imag() * std::sin(tik);
            put(r, k - 1, rowP ? vi * vk * a : -vi * vk * b);
            if (magnitude[k] >= 0)
                put(r, magnitude[k], rowP ? vi * vk * b / vk : vi * vk * a / vk);
        }
    }
}

// The entries of ForEachJacobianEntry, in their order, as a SparseMatrix of
// the size of JacIndx.
inline SparseMatrix AssembleJacobian(const Net& net)
{
    SparseMatrix jacobian(static_cast<int>(net.JacIndx().size()));
    ForEachJacobianEntry(net, [&jacobian](int r, int c, double value) { jacobian.Set(r, c, value); });
    return jacobian;
}

#endif
