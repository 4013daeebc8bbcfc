// Jacobian of the bus injections of the last DelPQ, in polar coordinates.

#include "Net.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Jac = d(P, Q) / d(theta, V) at the working voltages, square of size
// (n-1) + NumPQ, with the layout of the mismatch vector:
//
//   | dP/dtheta  dP/dV |   rows: P of buses 1 .. n-1, then Q of PQIndx
//   | dQ/dtheta  dQ/dV |   cols: theta of buses 1 .. n-1, then V of PQIndx
//
// Diagonals use the stored injections Pi, Qi (DelPQ has computed them):
//   dPi/dthetai = -Qi - Bii Vi^2        dPi/dthetak = Vi Vk (Gik sin - Bik cos)
//   dPi/dVi = (Pi + Gii Vi^2) / Vi      dPk/dVi = Vk (Gki cos + Bki sin)
//   dQi/dthetai = Pi - Gii Vi^2         dQi/dthetak = -Vi Vk (Gik cos + Bik sin)
//   dQi/dVi = (Qi - Bii Vi^2) / Vi      dQi/dVk = Vi (Gik sin - Bik cos)
// with the trigonometric functions of theta_ik. The columns hold magnitudes,
// not magnitude ratios: the update adds the corrections to V directly.
bool Net::MakeJac()
{
    if (!GBMade)
        MakeGB();
    const int n = static_cast<int>(Buses.size());
    const int angles = std::max(n - 1, 0);
    const int size = angles + NumPQ;
    Jac = TNT::Matrix<double>(size, size, 0.0);

    // Position of each bus in PQIndx, -1 for the others.
    std::vector<int> pqPosition(n, -1);
    for (int j = 0; j < static_cast<int>(PQIndx.size()); ++j)
        pqPosition[PQIndx[j]] = j;

    const auto theta = [this](int i, int k) {
        return Buses[i]->VoltAngle - Buses[k]->VoltAngle;
    };

    // dP/dtheta
    for (int i = 1; i < n; ++i) {
        const Bus* bus = Buses[i];
        const double vi = bus->VoltMag;
        Jac[i - 1][i - 1] = -bus->Injection.imag() - B[i][i] * vi * vi;
        for (const Bus* neighbour : bus->Neighbours) {
            const int k = neighbour->Index;
            if (k == 0)
                continue;
            const double t = theta(i, k);
            Jac[i - 1][k - 1] = vi * neighbour->VoltMag
                                * (G[i][k] * std::sin(t) - B[i][k] * std::cos(t));
        }
    }

    for (int j = 0; j < static_cast<int>(PQIndx.size()); ++j) {
        const int p = PQIndx[j];
        const int rc = angles + j; // Q row and V column of bus p
        const Bus* bus = Buses[p];
        const double vp = bus->VoltMag;
        const double pp = bus->Injection.real();
        const double qp = bus->Injection.imag();

        // dP/dV, column rc
        Jac[p - 1][rc] = (pp + G[p][p] * vp * vp) / vp;
        for (const Bus* neighbour : bus->Neighbours) {
            const int k = neighbour->Index;
            if (k == 0)
                continue;
            const double vk = neighbour->VoltMag;
            const double t = theta(k, p);
            Jac[k - 1][rc] = vk * vp * (G[k][p] * std::cos(t) + B[k][p] * std::sin(t)) / vp;
        }

        // dQ/dtheta, row rc
        Jac[rc][p - 1] = pp - G[p][p] * vp * vp;
        for (const Bus* neighbour : bus->Neighbours) {
            const int k = neighbour->Index;
            if (k == 0)
                continue;
            const double t = theta(p, k);
            Jac[rc][k - 1] = -vp * neighbour->VoltMag
                             * (G[p][k] * std::cos(t) + B[p][k] * std::sin(t));
        }

        // dQ/dV, row rc
        Jac[rc][rc] = (qp - B[p][p] * vp * vp) / vp;
        for (const Bus* neighbour : bus->Neighbours) {
            const int k = neighbour->Index;
            const int m = pqPosition[k];
            if (m < 0)
                continue;
            const double vk = neighbour->VoltMag;
            const double t = theta(p, k);
            Jac[rc][angles + m] = vp * vk * (G[p][k] * std::sin(t) - B[p][k] * std::cos(t)) / vk;
        }
    }
    return true;
}
