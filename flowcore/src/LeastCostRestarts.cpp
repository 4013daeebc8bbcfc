/*
 * MinimiseWithRestarts runs minimise and gets the curvature at its answer. It passes that to
 * SecondOrderHolds, which on failure yields a direction. CheaperAlong then tries halving steps
 * along that direction and its opposite, looking for a point cheaper by more than CostResolution,
 * and that point becomes the next start. RefusalReason chooses the message for a run that did not
 * end Solved.
 */
#include "LeastCostRestarts.h"

#include "OPFLocalMinimum.h"
#include "OPFRefusal.h"

#include <algorithm>

namespace {

// A point along d or -d from x, within the rows and bounds, that costs less
// than x by more than resolution; false where none is found.
bool CheaperAlong(const OPFProblem& p, MinConObjective objective, const std::vector<double>& x,
                  const std::vector<double>& d, double resolution, std::vector<double>& point)
{
    double at = 0.0;
    // This cost at x is the baseline that every trial point must beat by more than resolution.
    objective(p.nvar, const_cast<double*>(x.data()), &at);
    for (const double sign : {1.0, -1.0}) {
        std::vector<double> along(d);
        for (double& v : along)
            v *= sign;
        // The first trial is half of min(1, FeasibleReach). With a reach of 0.6 it tries 0.3, then
        // 0.15 and so on, for up to 40 halvings, and a reach of 0 tries nothing.
        double t = 0.5 * std::min(1.0, FeasibleReach(p, x, along));
        for (int halving = 0; halving < 40 && t > 0.0; ++halving, t *= 0.5) {
            point = x;
            for (int j = 0; j < p.nvar; ++j)
                point[j] = std::clamp(x[j] + t * along[j], p.lower[j], p.upper[j]);
            double cost = 0.0;
            objective(p.nvar, point.data(), &cost);
            if (cost < at - resolution)
                return true;
        }
    }
    return false;
}

} // namespace

MinimiserOutcome MinimiseWithRestarts(const OPFProblem& p, MinConObjective objective, MinConCurvatureFunction curvature,
                                      const MinimiseFrom& minimise, const double* start, std::vector<double>& x,
                                      double& value)
{
    std::vector<double> restart, answer;
    for (int attempt = 0;; ++attempt) {
        double optimum = 0.0;
        // A restart that finds no solution leaves the answer before it.
        if (!minimise(start, answer, optimum))
            return attempt == 0 ? MinimiserOutcome::NoSolution : MinimiserOutcome::NotLeastCost;
        x = answer;
        // x and value take each run's answer before the test, so NotLeastCost leaves the last
        // failing answer in x.
        value = optimum;
        std::vector<double> h(p.nvar), direction;
        curvature(p.nvar, x.data(), h.data());
        // When the test holds, CheaperAlong is not called. When the test fails but no cheaper
        // point exists, the answer still counts as Solved.
        if (SecondOrderHolds(p, x, h, &direction) ||
            !CheaperAlong(p, objective, x, direction, CostResolution(value), restart))
            return MinimiserOutcome::Solved;
        // Attempt 0 is the first run, so at most LeastCostRestarts restarts follow it.
        if (attempt == LeastCostRestarts)
            return MinimiserOutcome::NotLeastCost;
        start = restart.data();
    }
}

std::string RefusalReason(MinimiserOutcome outcome, const OPFProblem& p, const std::vector<Bus>& buses, double PBase)
{
    // Any outcome other than NotLeastCost, Solved included, gets the no-solution reason.
    return outcome == MinimiserOutcome::NotLeastCost ? NotLeastCostMessage(p, buses)
                                                      : NoSolutionReason(p, buses, PBase);
}
