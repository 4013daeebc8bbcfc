// Full Newton-Raphson AC power flow in polar coordinates.

#include "Net.h"

#include "JacobianEntries.h"

#include <SparseLU.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

enum ResultColumn { Flag = 0, PMismatch = 1, QMismatch = 2, Iterations = 3 };

bool AllFinite(const TNT::Matrix<double>& m)
{
    for (int i = 0; i < m.num_rows(); ++i)
        for (int j = 0; j < m.num_cols(); ++j)
            if (!std::isfinite(m[i][j]))
                return false;
    return true;
}

} // namespace

// Solves the power flow from the working voltages as they stand (no flat
// start), switching generator buses at their reactive limits. Each iteration
// solves  J [dtheta; dV] = Mismatch  with the sparse LU of the Jacobian J,
// assembled from the network's structure with the entries MakeJac writes
// (the dense Jac is not formed; GetJac fills it from the entries of the last
// iteration when read), and adds the corrections to the angles of buses
// 1 .. n-1 and to the magnitudes of the PQ buses, until
//   MaxPMis <= NRMaxPMis and MaxQMis <= NRMaxQMis, or NRMaxIter iterations.
//
// Result, 1 x 4: flag, MaxPMis, MaxQMis (per unit), iterations. Flag 1: the
// last iteration ran with a regular Jacobian; 0: the Jacobian was singular
// (a zero pivot of its LU factorisation) or the mismatches stopped being
// finite numbers; -1: no iteration ran, or the network is not valid (then
// every column is -1).
// Unless the flag is 0 the solution is written back: swing generation,
// generator outputs (Bus::DistributeGens), bus records' voltages and the
// branch flows (LineFlows). With flag 0 the records keep their values.
TNT::Matrix<double> Net::NewtonRaphson()
{
    TNT::Matrix<double> result(1, 4, -1.0);
    if (!Valid)
        return result;

    int iterations = 0;
    ResetTypes();
    for (Bus* bus : Buses) {
        bus->LoadSum = bus->SumLoads();
        bus->GenSum = bus->SumGeneration();
    }
    MakeGB();
    DelPQ();
    result[0][PMismatch] = MaxPMis;
    result[0][QMismatch] = MaxQMis;
    result[0][Iterations] = 0;
    if (!AllFinite(Mismatch))
        result[0][Flag] = 0;

    const int n = static_cast<int>(Buses.size());
    while (result[0][Flag] != 0 && (NRMaxPMis < MaxPMis || NRMaxQMis < MaxQMis)
           && iterations < NRMaxIter) {
        SparseMatrix jacobian = AssembleJacobian(*this, Mismatch.num_rows());
        SparseLU lu(jacobian);
        HoldJac(std::move(jacobian)); // GetJac of the last iteration, also a singular one
        const bool fullRank = !lu.Singular();
        result[0][Flag] = fullRank ? 1 : 0;
        result[0][PMismatch] = MaxPMis;
        result[0][QMismatch] = MaxQMis;
        result[0][Iterations] = iterations;
        if (!fullRank)
            break;
        std::vector<double> correction(Mismatch.num_rows());
        for (int r = 0; r < Mismatch.num_rows(); ++r)
            correction[r] = Mismatch[r][0];
        lu.Solve(correction, 1);

        for (int i = 1; i < n; ++i)
            Buses[i]->VoltAngle += correction[i - 1];
        for (int j = 0; j < static_cast<int>(PQIndx.size()); ++j)
            Buses[PQIndx[j]]->VoltMag += correction[n - 1 + j];

        DelPQ();
        ++iterations;
        result[0][PMismatch] = MaxPMis;
        result[0][QMismatch] = MaxQMis;
        result[0][Iterations] = iterations;
        if (!AllFinite(Mismatch))
            result[0][Flag] = 0;
    }

    if (result[0][Flag] == 0)
        return result;

    if (n > 0) {
        Bus* swing = Buses[0];
        swing->GenSum = NetInj(0) + swing->SumLoads();
    }
    for (Bus* bus : Buses)
        bus->DistributeGens();
    for (int i = 1; i < n; ++i)
        Buses[i]->SetVoltage(std::complex<double>(Buses[i]->VoltMag, Buses[i]->VoltAngle));
    LineFlows();
    return result;
}
