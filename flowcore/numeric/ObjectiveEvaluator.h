// Counted evaluation of the user objective and its finite-difference gradient.
#ifndef FLOWCORE_NUMERIC_OBJECTIVEEVALUATOR_H
#define FLOWCORE_NUMERIC_OBJECTIVEEVALUATOR_H

#include "LinearProblem.h"

#include <vector>

class ObjectiveEvaluator {
public:
    explicit ObjectiveEvaluator(const LinearProblem& problem);

    // f(x) for a full point x; counts the evaluation and notes a non-finite value.
    double Value(const std::vector<double>& x);

    // The exact gradient when the problem has one; else central differences
    // where the bounds allow, one-sided at a bound. Fixed variables get 0.
    // Every evaluated point lies inside the bounds.
    void Gradient(std::vector<double>& x, std::vector<double>& gradient);

    // The separable second derivatives (the problem must have them).
    void Curvature(const std::vector<double>& x, std::vector<double>& curvature);

    bool LimitReached() const { return evaluations >= problem.maxEvaluations; }
    bool Failed() const { return failed; }

private:
    const LinearProblem& problem;
    std::vector<double> work; // the callback may change the array it is given
    long evaluations = 0;
    bool failed = false;
};

#endif
