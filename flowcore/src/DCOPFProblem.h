// The linear constraints and bounds of the DC optimal power flows.
//
// Variables per bus i (per unit of PBase, radians): demand D_i, generation
// P_i, angle theta_i. With B' the lossless DC susceptance of the in-service
// branches (DCSusceptance.h), the net injection of bus i is row i of B'
// times the angles:
//   P_i - D_i = (B' theta)_i                      (n equality rows)
// and the flow of in-service branch k from f to t, (theta_f - theta_t) / X_k,
// is held within its rating in both directions:
//   (theta_t - theta_f) / X_k <= RATEA_k / PBase  (row n + k)
//   (theta_f - theta_t) / X_k <= RATEA_k / PBase  (row n + m + k)
// An unrated branch (RATEA 0) or one out of service gets 1e30: no limit.
#ifndef FLOWCORE_DCOPFPROBLEM_H
#define FLOWCORE_DCOPFPROBLEM_H

#include <flowcore/Branch.h>
#include <flowcore/Bus.h>

#include <vector>

enum class FreeSide { Generation, Demand, Both };

struct OPFProblem {
    int n = 0, m = 0;
    int demand = -1, generation = -1, angle = 0; // first column of each variable group, -1: absent
    int nvar = 0, ncon = 0;
    // The constraint matrix by rows: row r holds columns[rowStart[r] .. rowStart[r + 1]).
    std::vector<int> rowStart, columns;
    std::vector<double> values;
    std::vector<double> b, lower, upper;

    // The same matrix dense, ncon x nvar, row after row.
    std::vector<double> Dense() const;
};

// The preconditions of the constraint matrix: buses, a positive base and a
// non-zero reactance on every in-service branch.
bool Formable(const std::vector<Bus>& buses, const std::vector<Branch>& branches, double PBase);

// Rows and bounds of the solver that frees side. Generation bounds are the
// sums of the in-service generators' limits; demand bounds the first load's
// curve range over PBase; the swing angle is fixed at its present value and
// the others lie within 1.57 of it. Refreshes the load sums of DCOPF's buses.
OPFProblem BuildProblem(std::vector<Bus>& buses, const std::vector<Branch>& branches, double PBase,
                        FreeSide side);

#endif
