// The start of a DC optimal power flow as an answer of its own.
//
// A study that starts from a dispatch (DCOPF from ED's, the others from the
// operating point as it stands) keeps it, or the local least cost it leads
// to, where the minimiser fails, or ends dearer, and that point is a local
// least cost of the study: a point of the rows and bounds at which no
// branch rating and no angle limit binds, so that near it the network takes
// any sharing of the same total and the study is the sharing of that total
// among its terms,
//   sum_k g_k - sum_i D_i = sum_i rhs_i + C_i,
// which no shift of MW among units and demands lowers (LocalLeastCost.h).
// A demand D enters that sharing as the unit y = -D whose cost is minus
// the benefit at -y.
#ifndef FLOWCORE_OPFSTART_H
#define FLOWCORE_OPFSTART_H

#include <flowcore/Branch.h>
#include <flowcore/Bus.h>

#include "DCOPFProblem.h"

#include <DCNetwork.h>
#include <DCPowerFlow.h>

#include <memory>
#include <vector>

// What a study solves besides its problem: the network, and its DC model and
// power flow, formed and factored when a start first asks for them and kept
// for the others. The buses' shunts and the branches must stay as they are.
class StudyNetwork {
public:
    StudyNetwork(const std::vector<Bus>& buses, const std::vector<Branch>& branches, std::vector<double> shifts,
                 double PBase);

    const std::vector<Bus>& buses;
    const std::vector<Branch>& branches;
    const std::vector<double> shifts; // of each branch, radians
    const double PBase;

    // The DC model (MakeDCNetwork), and its angles for the withdrawals
    // (DCAngles).
    const DCNetwork& DC() const;
    DCStatus Angles(const std::vector<double>& withdrawal, std::vector<double>& angles) const;

private:
    mutable std::unique_ptr<DCNetwork> dc_;
    mutable std::unique_ptr<DCAngleSolver> flow_;
};

// The start of p with its generation columns at the in-service units'
// active outputs and its demand columns at the first loads' demands, the
// rest 0.
std::vector<double> PresentPoint(const OPFProblem& p, const std::vector<Bus>& buses);

// Gives x, whose generation and demand columns hold a start, the local
// least cost of the sharing above that it leads to: the start itself, where
// a descent from it ends (DescendToLocalLeastCost), or, for a start off the
// balance, the least-cost sharing of the total (DispatchFixedSum); then the
// angles of its DC power flow (the swing angle at its bound) and its curve
// variables at their terms' values. True when the network carries that
// point within its ratings and angle limits, none binding: x is then a
// local least cost of p.
bool LocalLeastCostFromStart(const OPFProblem& p, const StudyNetwork& net, std::vector<double>& x);

// Gives x (of p's size) the start of a study whose curves are all convex:
// the least-cost sharing of the balances' total among its terms as above
// (ShareAmongConvexUnits), the angles of its DC power flow and its curve
// variables at their terms' values; false (x then as it may be) where a
// curve is not convex on its term's range, the terms' bounds cannot meet
// the total or the flow has no solution. The network may not carry it.
bool SharedStart(const OPFProblem& p, const StudyNetwork& net, std::vector<double>& x);

#endif
