// The second-order test of an optimal power flow's answer, whose first-order
// conditions the minimiser certifies already.
//
// At the answer x the rows and bounds that hold with equality (within 1e-6
// of their size) are the active ones. Every change d of the variables off
// their bounds with M d = 0, M the active rows over those variables, keeps
// them active and leaves room in the others for a small step either way;
// at a point of the first-order conditions the cost's gradient is
// orthogonal to every such d, so the change of cost along it is
//   1/2 d^T H d,  H = diag(h), h the objective's second derivatives.
// Where it is negative for some d (the least eigenvalue of Z^T H Z below 0,
// Z an orthonormal basis of the null space of M) the answer is no local
// least cost: a shift of output among units, and of flows in the network,
// lowers it. A degenerate answer (a bound or row active without force)
// passes on the smaller space, which keeps the test to what is certain.
#ifndef FLOWCORE_OPFLOCALMINIMUM_H
#define FLOWCORE_OPFLOCALMINIMUM_H

#include "DCOPFProblem.h"

#include <string>
#include <vector>

// True unless a change of x as above lowers the cost to second order; the
// test costs nothing more where no variable off its bounds has h < 0. Where
// it fails and direction is given, *direction receives such a change (one
// per variable).
bool SecondOrderHolds(const OPFProblem& p, const std::vector<double>& x, const std::vector<double>& h,
                      std::vector<double>* direction = nullptr);

// The least change of a cost of about f that the minimiser resolves: the cost
// tolerance of LeastCostToleranceOf (LocalLeastCost.h) for a cost of |f|,
// f the objective without its curves' constants (UnitCost, OPFDerivatives.h). An
// answer that no shift lowers by more is a local least cost as far as the
// minimiser can tell, and a test of it is never stricter than that.
double CostResolution(double f);

// The largest t for which x + t d keeps every bound and row of p that holds
// at x (HUGE_VAL where nothing stops it), for a d that keeps the equalities.
double FeasibleReach(const OPFProblem& p, const std::vector<double>& x, const std::vector<double>& d);

// The first in-service unit whose supply curve is not convex over its
// range, or else the first load whose demand curve is not concave over its
// range, as a refusal names it ("The supply curve of generator '1 ' at bus 3
// is not convex"); empty where there is none.
std::string CurveNotConvex(const OPFProblem& p, const std::vector<Bus>& buses);

// The message of an answer that fails it, naming that curve.
std::string NotLeastCostMessage(const OPFProblem& p, const std::vector<Bus>& buses);

#endif
