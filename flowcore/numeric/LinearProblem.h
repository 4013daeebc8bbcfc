// The minimisation problem of imsl_d_min_con_gen_lin in checked, owned form,
// and the steps that solve it.
#ifndef FLOWCORE_NUMERIC_LINEARPROBLEM_H
#define FLOWCORE_NUMERIC_LINEARPROBLEM_H

#include "MinConGenLin.h"

#include <vector>

// Right-hand sides and bounds of this size or more mean "no limit".
const double NoLimit = 1e30;

struct LinearProblem {
    MinConObjective fcn = nullptr;
    int nvar = 0;
    int ncon = 0;
    int neq = 0;
    MinConGradientFunction gradient = nullptr;   // exact gradient, when known
    MinConCurvatureFunction curvature = nullptr; // separable second derivatives, when known
    // The constraint matrix by rows: row i is columns/values[rowStart[i] .. rowStart[i + 1]).
    std::vector<int> rowStart;
    std::vector<int> columns;
    std::vector<double> values;
    std::vector<double> b;     // ncon
    std::vector<double> lower; // nvar
    std::vector<double> upper; // nvar
    double tolerance = 1e-6;   // feasibility a solution must meet, relative to max(1, |b|)
    long maxEvaluations = MinConDefaultMaxEvaluations;
    double flatStartMargin = 0.0; // MinConFlatStartMargin
    bool eliminatePendants = false; // MinConPendantElimination

    double Row(int i, const double* x) const; // a[i] . x
    // Row i dense over the variables (into row, nvar entries).
    void DenseRow(int i, std::vector<double>& row) const;
    bool Sparse() const { return gradient != nullptr || sparseInput; }
    bool sparseInput = false;
    bool Fixed(int j) const { return lower[j] == upper[j]; }
    // Largest violation of a row or bound at x, each relative to max(1, |b|).
    double Violation(const std::vector<double>& x) const;
};

enum class SolveStatus { Solved, EvaluationLimit, Infeasible, NoConvergence, EvaluationFailed };

struct Certificate;

// Minimises the problem from the start point in x (already inside the bounds);
// on Solved and EvaluationLimit x holds the point found. SLSQP over the free
// variables, dense.
SolveStatus SolveLinearProblem(const LinearProblem& problem, std::vector<double>& x);

// The same with Ipopt; rowMultipliers receives the multipliers of every row
// (grad f = sum lambda_i a_i + bound terms). Solved only when the
// certificate of its answer holds (Certificate.h).
SolveStatus SolveSparseProblem(const LinearProblem& problem, std::vector<double>& x,
                               std::vector<double>& rowMultipliers, Certificate& certificate);

// How our interior-point method takes a second derivative below 0: as 0,
// so that its Newton matrix is that of the problem's convex part, or as
// given, as far as each diagonal entry of that matrix keeps half of what the
// barrier and the proximal term give it.
enum class NegativeCurvature { AsZero, AsGiven };

// The same for a separable objective with its curvature, by our own
// interior-point method, which stops only on a certificate that holds;
// NoConvergence where it cannot decide. negativeMet, where given, tells
// whether an iterate met a second derivative below 0: where none did, the
// method takes the same steps whichever way it takes them.
SolveStatus SolveSeparableProblem(const LinearProblem& problem, std::vector<double>& x,
                                  std::vector<double>& rowMultipliers, Certificate& certificate,
                                  NegativeCurvature negative = NegativeCurvature::AsZero,
                                  bool* negativeMet = nullptr);

// Rows active at x (equalities always, <= rows within the tolerance), from 0.
std::vector<int> ActiveRows(const LinearProblem& problem, const std::vector<double>& x);

// Least-squares multipliers of the active rows at x: grad f = sum lambda_i a_i
// + bound terms, over the free variables; zeros when the system is not of full rank.
std::vector<double> Multipliers(const LinearProblem& problem, const std::vector<double>& x,
                                const std::vector<int>& active, const std::vector<double>& gradient);

#endif
