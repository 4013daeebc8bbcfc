// The linear constraints and bounds of the DC optimal power flows.
//
// Variables (per unit of PBase, radians): the demand D_i of every bus, the
// output g_k of every in-service unit, the angle theta_i of every bus. Each
// unit is a variable of its own, so the objective is a sum of its units'
// smooth curves: a bus's least cost of several units, the cheapest sharing
// of its generation, has kinks wherever a unit reaches a limit, and a
// Newton method cannot settle on them. In the lossless DC model of the
// network (DCNetwork.h) the power leaving bus i is (B' theta)_i less what it
// draws besides loads and generation, C_i (shunt conductance, shifters):
//   sum_{k at i} g_k - D_i - (B' theta)_i = rhs_i + C_i  (n equality rows)
// with rhs_i the fixed demand (generation free), minus the fixed generation
// (demand free) or 0 (both free), and the flow of branch k from f to t,
// F_k = b_k (theta_f - theta_t) + S_k (S_k its shift flow), is held within
// its rating in both directions:
//   b_k (theta_t - theta_f) <= RATEA_k / PBase + S_k  (row n + k)
//   b_k (theta_f - theta_t) <= RATEA_k / PBase - S_k  (row n + m + k)
// An unrated branch (RATEA 0) or one that carries nothing gets 1e30: no limit.
//
// A piecewise-linear curve convex over its term's range (a supply curve, or
// a demand curve turned into a cost by its sign) has kinks that a Newton
// method cannot settle on. Its term gets a variable z of its own after the
// angles, which the objective takes in place of the curve, held above each
// segment's line a_s + s_s y (y the MW or the demand of the term), in units
// of sigma = base max_s |s_s| so that its rows and gradient are of the
// size of the others':
//   (s_s y - a_s) / sigma - z <= 0  (one row per segment over the range,
//                                   after the branch rows)
// so that at the optimum sigma z is the curve's value, max_s (a_s + s_s y),
// less its constant (CostConstant, CurveSlope.h): the intercepts a_s leave
// out the curve's first value, as a polynomial's terms leave out its
// constant; z lies within the least and the most of that over the range.
#ifndef FLOWCORE_DCOPFPROBLEM_H
#define FLOWCORE_DCOPFPROBLEM_H

#include <flowcore/Branch.h>
#include <flowcore/Bus.h>
#include <flowcore/CostCurve.h>
#include <flowcore/Generator.h>

#include <utility>
#include <vector>

enum class FreeSide { Generation, Demand, Both };

// The variable that stands for a curve's term, sigma z; column -1: none.
// The term's value at y (MW) is the greatest of its segments' lines, slope
// s and intercept a: the curve over its points, its end segments extended
// beyond them, so that a range ending a rounding past an end point is priced
// as the curve's end.
struct Epigraph {
    int column = -1;
    double scale = 1.0;
    double base = 1.0; // MW per unit of the term's variable
    std::vector<std::pair<double, double>> segments; // (s, a)
    double Value(double y) const;
};

struct OPFProblem {
    int n = 0, m = 0;
    int demand = -1, generation = -1, angle = 0; // first column of each variable group, -1: absent
    std::vector<Generator*> units;               // unit k is column generation + k
    std::vector<int> unitBus;                    // its bus's index
    // The variables that stand for unit k's cost and for minus the benefit
    // of bus i's first load, none where the curve itself is priced.
    std::vector<Epigraph> unitEpigraph, demandEpigraph;
    // The power of two the objective handed to the minimisers is multiplied
    // by, so that their answer does not depend on the costs' unit. Their
    // tolerances and starts take gradients and values below 1 (cost per
    // unit of the variables) as 1: absolute there, relative above. Where the
    // largest marginal cost at the ends of the objective's terms' ranges, G,
    // lies under 16 (ObjectiveScaleFloor, DCOPFProblem.cpp), the scale is
    // the power of two that takes G into [16, 32): only gradients and values
    // of at most 1/16 of G then meet those floors, as in any case above it,
    // and a power of two scales every step of the minimisers exactly. Other
    // cases, and those without marginal costs, keep 1, and with it every
    // answer as it was.
    double objectiveScale = 1.0;
    int nvar = 0, ncon = 0;
    // The constraint matrix by rows: row r holds columns[rowStart[r] .. rowStart[r + 1]).
    std::vector<int> rowStart, columns;
    std::vector<double> values;
    std::vector<double> b, lower, upper;

    // The same matrix dense, ncon x nvar, row after row.
    std::vector<double> Dense() const;
};

// The preconditions of the constraint matrix: buses, a positive base and a
// finite DC susceptance 1/(X t) on every in-service branch (a message names
// the first without, or the base).
bool Formable(const std::vector<Bus>& buses, const std::vector<Branch>& branches, double PBase);

// Rows and bounds of the solver that frees side, shifts[k] the phase shift
// of branch k (radians). Unit bounds are the in-service generators' PMin ..
// PMax; demand bounds the first load's curve range over PBase; the swing
// angle is fixed at its present value and the others lie within 1.57 of it.
// Refreshes the load sums of DCOPF's buses. Convex piecewise-linear curves
// of terms that are not fixed take the form above.
OPFProblem BuildProblem(std::vector<Bus>& buses, const std::vector<Branch>& branches,
                        const std::vector<double>& shifts, double PBase, FreeSide side);

// The curve with its sign turned, so that a benefit's concavity is a cost's convexity.
CostCurve Negated(const CostCurve& curve);

// Sets each such variable of x to its term's value at x, the least the rows allow.
void SettleEpigraphs(const OPFProblem& p, std::vector<double>& x);

#endif
