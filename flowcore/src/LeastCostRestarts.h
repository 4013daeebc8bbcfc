// The minimiser of a DC optimal power flow, run again from a cheaper point
// where its answer fails the second-order test (OPFLocalMinimum.h).
//
// An answer that fails the test is still a local least cost where no point
// along the change that lowers it costs less by more than the minimiser
// resolves (CostResolution); otherwise the minimiser starts again from the
// first such point, so many times, and an answer that fails after the last
// is none.
#ifndef FLOWCORE_LEASTCOSTRESTARTS_H
#define FLOWCORE_LEASTCOSTRESTARTS_H

#include <flowcore/Bus.h>

#include "DCOPFProblem.h"
#include "MinConGenLin.h"

#include <functional>
#include <string>
#include <vector>

constexpr int LeastCostRestarts = 3;

enum class MinimiserOutcome { Solved, NoSolution, NotLeastCost };

// One run of the minimiser over p from start (nullptr: the origin moved into
// the bounds): false where it finds no solution, else x holds its answer,
// its curve variables at their terms' values, and value the objective there.
using MinimiseFrom = std::function<bool(const double* start, std::vector<double>& x, double& value)>;

// Runs minimise from start, and again from the cheaper point as above up to
// LeastCostRestarts times, objective and curvature those it minimises:
// Solved where x then holds a local least cost and value the objective there,
// NotLeastCost where the last answer (in x) still fails, or a restart from
// it finds no solution.
MinimiserOutcome MinimiseWithRestarts(const OPFProblem& p, MinConObjective objective, MinConCurvatureFunction curvature,
                                      const MinimiseFrom& minimise, const double* start, std::vector<double>& x,
                                      double& value);

// The line a study refuses with after outcome, NoSolution or NotLeastCost:
// no local least cost (NotLeastCostMessage) or why the minimiser found no
// solution (NoSolutionReason).
std::string RefusalReason(MinimiserOutcome outcome, const OPFProblem& p, const std::vector<Bus>& buses, double PBase);

#endif
