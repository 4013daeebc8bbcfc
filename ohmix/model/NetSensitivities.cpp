// Sensitivity blocks of the power-flow Jacobian.

#include "Net.h"

#include <algorithm>

// Runs MakeGB (when needed), DelPQ and MakeJac at the present working state
// (no reset of types or sums, so the reactive-limit check may switch buses)
// and cuts six blocks out of Jac (per unit):
//   DPgDT  nPV x (n-1)   DPgDVl nPV x nPQ    (rows: PVIndx)
//   DPlDT  nPQ x (n-1)   DPlDVl nPQ x nPQ    (rows: PQIndx, P rows)
//   DQlDT  nPQ x (n-1)   DQlDVl nPQ x nPQ    (rows: PQIndx, Q rows)
// angle columns are buses 1 .. n-1, magnitude columns follow PQIndx. An
// isolated bus's rows and columns hold the 1 of its diagonal alone, as in
// the power-flow Jacobian (JacobianEntries.h). Returns true; false, with
// the six emptied, when the Jacobian is too large for a dense matrix.
bool Net::MakeSens()
{
    MakeGB();
    DelPQ();
    if (!MakeJac()) {
        for (TNT::Matrix<double>* m : {&DPgDT, &DPgDVl, &DPlDT, &DPlDVl, &DQlDT, &DQlDVl})
            m->newsize(0, 0);
        return false;
    }
    const int angles = std::max(static_cast<int>(Buses.size()) - 1, 0);
    const int nPV = static_cast<int>(PVIndx.size());
    const int nPQ = static_cast<int>(PQIndx.size());

    // Block of Jac with the given rows, columns [firstCol, firstCol + cols).
    const TNT::Matrix<double>& jac = GetJac();
    const auto block = [&jac](int rows, auto rowOf, int firstCol, int cols) {
        TNT::Matrix<double> m(rows, cols, 0.0);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                m[i][j] = jac[rowOf(i)][firstCol + j];
        return m;
    };
    const auto pvRow = [this](int i) { return PVIndx[i] - 1; };
    const auto pqPRow = [this](int i) { return PQIndx[i] - 1; };
    const auto pqQRow = [angles](int i) { return angles + i; };

    DPgDT = block(nPV, pvRow, 0, angles);
    DPgDVl = block(nPV, pvRow, angles, nPQ);
    DPlDT = block(nPQ, pqPRow, 0, angles);
    DPlDVl = block(nPQ, pqPRow, angles, nPQ);
    DQlDT = block(nPQ, pqQRow, 0, angles);
    DQlDVl = block(nPQ, pqQRow, angles, nPQ);
    return true;
}
