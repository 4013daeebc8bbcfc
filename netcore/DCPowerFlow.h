// The DC power flow and its distribution factors on a DCNetwork, bus 0 (the
// swing bus) the reference: it takes up the balance and its angle is 0.
//   Bred theta_red = -(W + C)_red     (Bred = B' without bus 0's row and column)
//   F_k = b_k (theta_f - theta_t - phi_k)
// so the flows balance every bus but bus 0. The distribution factors are the
// flows' derivatives by the withdrawal at bus c (c = 1 .. n-1),
//   DF[k][c-1] = -b_k (Bred^-1[f-1][c-1] - Bred^-1[t-1][c-1]),
// the term of an end at bus 0 left out. Bred is factored by sparse LU
// (ReducedSusceptance.h); where its solutions cannot be trusted nothing is
// solved and the status says why.
#ifndef OHMIX_NETCORE_DCPOWERFLOW_H
#define OHMIX_NETCORE_DCPOWERFLOW_H

#include "DCNetwork.h"
#include "DCStatus.h"
#include "ReducedSusceptance.h"

#include <functional>
#include <vector>

// angles := the angles (radians, bus 0 at 0) for the net withdrawals W (load
// minus generation, per unit, one per bus; W_0 is not read); empty unless
// Solved. A network of one bus solves to angle 0, one of none to nothing.
DCStatus DCAngles(const DCNetwork& network, const std::vector<double>& withdrawal, std::vector<double>& angles);

// DCAngles of one network for any number of withdrawals, Bred factored once;
// each solve's verdict its own. The network must outlive the solver.
class DCAngleSolver {
public:
    explicit DCAngleSolver(const DCNetwork& network);

    DCStatus Angles(const std::vector<double>& withdrawal, std::vector<double>& angles);

private:
    const DCNetwork& network_;
    ReducedSusceptance bred_;
    DCStatus factored_; // of the factors, before any solve
};

// F_k of every branch (per unit, 0 for one that carries nothing) at angles.
std::vector<double> DCBranchFlows(const DCNetwork& network, const std::vector<double>& angles);

// Adds DF's row k into row(k), for every branch k that carries flow: row(k)
// points at n-1 doubles, zeroed by the caller. Adds nothing unless Solved.
DCStatus AddDistributionFactors(const DCNetwork& network, const std::function<double*(int)>& row);

#endif
