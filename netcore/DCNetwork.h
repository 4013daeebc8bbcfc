// The lossless DC model of a network, shared by every DC study of both
// network models. Branch k from f to t, in service, has the susceptance
//   b_k = 1 / (X_k t_k),   t_k the tap ratio (1 where RATIO is 0),
// resistance and line charging left out, and carries
//   F_k = b_k (theta_f - theta_t - phi_k),
// phi_k its phase shift (radians, positive where the from bus leads, as the
// AC model turns it). With B' the susceptance matrix of the carried branches,
//   B'[i][i] = sum of b_k at i,  B'[i][j] = -sum of b_k between i and j,
// the power leaving bus i into its branches is (B' theta)_i + s_i, s_i the
// net outflow of its shifters at equal angles (sum of -b_k phi_k where i is
// the from bus, minus the same where it is the to bus). A bus's shunt
// conductance G_i (per unit at 1 pu) draws its power as load; bus shunt
// susceptance takes no part. So the balance of bus i, for its net withdrawal
// W_i (load minus generation), is
//   (B' theta)_i = -(W_i + C_i),   C_i = G_i + s_i,
// C_i being what the bus draws besides its loads and generation. Per unit.
// A carried branch whose b_k is not finite (X t = 0, or so small that 1/(X t)
// overflows), or whose b_k would take an entry of B' past the largest double
// (parallel or meeting branches of reactances near 1e-308), has no place in
// B': it is left out and named by BranchStatus, and the studies refuse the
// network (ReducedSusceptance.h).
#ifndef OHMIX_NETCORE_DCNETWORK_H
#define OHMIX_NETCORE_DCNETWORK_H

#include "DCStatus.h"

#include <SparseMatrix.h>

#include <utility>
#include <vector>

// One branch as the DC model sees it: bus indices, reactance X (per unit),
// tap ratio t (0 is taken as 1), phase shift (radians), service.
struct DCBranch {
    int From = -1;
    int To = -1;
    double Reactance = 0.0;
    double Ratio = 1.0;
    double Shift = 0.0;
    bool InService = true;
};

class DCNetwork {
public:
    // buses: their number; branches in the model's own order; shuntG: each
    // bus's shunt conductance G_i (per unit), one per bus.
    DCNetwork(int buses, std::vector<DCBranch> branches, std::vector<double> shuntG);

    int Buses() const { return static_cast<int>(rows_.size()); }
    int Branches() const { return static_cast<int>(branches_.size()); }
    const DCBranch& Branch(int k) const { return branches_[k]; }

    // Whether branch k carries flow: in service, joining two distinct buses
    // of the network.
    bool Carries(int k) const;
    // The first carried branch left out of B': UnusableBranch with its X t
    // when it has no finite b_k, OverflowingSum with its b_k when that would
    // take an entry of B' past the largest double; Solved when every carried
    // branch is in B'.
    DCStatus BranchStatus() const { return branchStatus_; }
    // X_k t_k of branch k.
    double ReactanceTimesRatio(int k) const;
    // b_k, 0 for a branch that carries nothing or has no place in B'.
    double Susceptance(int k) const { return susceptance_[k]; }
    // -b_k phi_k: the flow of branch k at equal end angles.
    double ShiftFlow(int k) const { return Carries(k) ? -susceptance_[k] * branches_[k].Shift : 0.0; }
    // F_k at the angles theta (one per bus).
    double Flow(int k, const std::vector<double>& theta) const;
    // C_i (see above).
    double ConstantWithdrawal(int i) const { return constant_[i]; }

    // The entries of row i of B': (column, value) in ascending column order.
    const std::vector<std::pair<int, double>>& Row(int i) const { return rows_[i]; }
    double At(int i, int j) const;
    // B' without row and column skipped, the others keeping their order;
    // exact zeros are left out.
    SparseMatrix Reduced(int skipped) const;

private:
    std::vector<DCBranch> branches_;
    std::vector<double> susceptance_;
    std::vector<double> constant_;
    std::vector<std::vector<std::pair<int, double>>> rows_;
    DCStatus branchStatus_;
};

// Position of bus i in the order without bus skipped.
inline int ReducedIndex(int i, int skipped)
{
    return i < skipped ? i : i - 1;
}

#endif
