// Why the minimiser of a DC optimal power flow found no solution, in the
// line that comes before the study's refusal.
#ifndef FLOWCORE_OPFREFUSAL_H
#define FLOWCORE_OPFREFUSAL_H

#include <flowcore/Bus.h>

#include "DCOPFProblem.h"

#include <string>
#include <vector>

// The first free unit or demand whose limit is not finite; where the
// limits of the free generation and demand cannot meet the sum of the
// balances, the total that is wanted and the limit it passes, in MW
// ("The load of 300 MW lies above the in-service units' summed PMax of 250
// MW."); else, where the minimiser proved the rows infeasible, the ratings
// and angle limits that cannot carry any balanced flow; else a search that
// did not converge, naming the first curve that is not convex, if any.
std::string NoSolutionReason(const OPFProblem& p, const std::vector<Bus>& buses, double PBase);

#endif
