/*
 * Wraps a LinearProblem's callbacks so that each call gets a scratch copy of the point. It counts
 * objective evaluations against maxEvaluations and latches a failure flag on any non-finite value
 * without stopping. Gradient uses the exact callback when there is one, else differences through
 * Value, so those evaluations count too and can reach the limit.
 */
#include "ObjectiveEvaluator.h"

#include <algorithm>
#include <cmath>

ObjectiveEvaluator::ObjectiveEvaluator(const LinearProblem& problem_)
    : problem(problem_), work(problem_.nvar)
{
}

double ObjectiveEvaluator::Value(const std::vector<double>& x)
{
    std::copy(x.begin(), x.end(), work.begin());
    double f = 0.0;
    problem.fcn(problem.nvar, work.data(), &f);
    ++evaluations;
    // A non-finite f is still returned; callers learn of it only through Failed().
    if (!std::isfinite(f))
        failed = true;
    return f;
}

// The step h ~ cbrt(machine epsilon) * scale balances truncation (h^2 f''') and
// rounding (eps f / h) errors of the central difference; it is exact for the
// quadratic cost curves the studies use.
void ObjectiveEvaluator::Gradient(std::vector<double>& x, std::vector<double>& gradient)
{
    gradient.assign(problem.nvar, 0.0);
    if (problem.gradient) {
        std::copy(x.begin(), x.end(), work.begin());
        problem.gradient(problem.nvar, work.data(), gradient.data());
        for (int j = 0; j < problem.nvar; ++j) {
            // Fixed variables get 0 even when the callback reports a value, matching the
            // difference branch, which skips them.
            if (problem.Fixed(j))
                gradient[j] = 0.0;
            else if (!std::isfinite(gradient[j]))
                failed = true;
        }
        return;
    }
    double f0 = 0.0;
    bool haveF0 = false;
    for (int j = 0; j < problem.nvar; ++j) {
        if (problem.Fixed(j))
            continue;
        const double xj = x[j];
        // Worked: x_j = 1000 gives h = 6e-3. With an upper bound of 1000.001, up = 0.001 < h and
        // down = h, so the else branch steps -0.006 toward the lower bound.
        const double h = 6e-6 * std::max(1.0, std::fabs(xj));
        const double up = std::min(h, problem.upper[j] - xj);
        const double down = std::min(h, xj - problem.lower[j]);
        if (up >= h && down >= h) {
            x[j] = xj + h;
            const double fPlus = Value(x);
            x[j] = xj - h;
            const double fMinus = Value(x);
            gradient[j] = (fPlus - fMinus) / (2.0 * h);
        } else {
            // Near a bound: one-sided on the roomier side.
            const double step = up >= down ? up : -down;
            // A zero step, with no room on either side, leaves the entry 0 and spends no
            // evaluation.
            if (step != 0.0) {
                // f0 is taken once and lazily; every other entry of x is restored after its own
                // differences, so one base value serves every one-sided column.
                if (!haveF0) {
                    f0 = Value(x);
                    haveF0 = true;
                }
                x[j] = xj + step;
                gradient[j] = (Value(x) - f0) / step;
            }
        }
        x[j] = xj;
    }
}

void ObjectiveEvaluator::Curvature(const std::vector<double>& x, std::vector<double>& curvature)
{
    curvature.assign(problem.nvar, 0.0);
    std::copy(x.begin(), x.end(), work.begin());
    problem.curvature(problem.nvar, work.data(), curvature.data());
    for (int j = 0; j < problem.nvar; ++j)
        if (!std::isfinite(curvature[j]))
            failed = true;
}
